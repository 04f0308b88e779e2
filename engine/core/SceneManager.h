#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ObjectId.h"

namespace engine {

class GameObject;
class Scene;

// Scenes by name. A load replaces every loaded object except those kept with
// DontDestroyOnLoad; the builder creates the scene's objects, and their Awake
// and OnEnable run once the whole scene is built.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, int buildIndex, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Completes at the start of the next frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void LoadScene(const std::string& name);

    static Scene& GetActiveScene();
    static int sceneCount();

    // The scenes of one world, the scene of objects kept across loads and the
    // templates; the world owns it and completes its loads each frame.
    class State {
    public:
        State();
        ~State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        void Register(std::string name, int buildIndex, Builder builder);
        bool IsRegistered(const std::string& name) const { return definitions_.count(name) > 0; }
        std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
        void Load(const std::string& name);
        void CompleteLoads();
        bool loadPending() const { return !pendingLoads_.empty(); }
        // A scene's builder is running: its objects wake once it is done.
        bool building() const { return building_ > 0; }

        Scene& active() { return *active_; }
        int loadedCount() const { return int(scenes_.size()); }
        // The loaded scenes, then the scene of objects kept across loads.
        std::vector<Scene*> searchOrder() const;

        GameObject& templateRoot() { return *templateRoot_; }
        GameObject& CreateTemplate(std::string name);
        void AddRootToActive(std::unique_ptr<GameObject> object);
        void KeepAcrossLoads(GameObject& object);
        // Every object of every scene, with the lifecycle's calls, then the
        // templates without: the world is ending.
        void DestroyAll();

    private:
        struct Definition {
            int buildIndex;
            Builder builder;
        };

        void Replace(const std::string& name, const Definition& definition);
        void DestroyRoots(Scene& scene);
        void DestroyTemplatesOf(const Scene& scene);

        std::map<std::string, Definition> definitions_;
        std::vector<std::unique_ptr<Scene>> scenes_;
        std::unique_ptr<Scene> kept_;
        Scene* active_ = nullptr;
        std::vector<std::shared_ptr<AsyncOperation>> pendingLoads_;
        std::unique_ptr<GameObject> templateRoot_;
        std::vector<std::pair<const Scene*, ObjectId>> sceneTemplates_;
        int building_ = 0;
    };
};

}  // namespace engine
