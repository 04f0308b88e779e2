#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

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
};

}  // namespace engine
