#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    World::current().RegisterScene(std::move(name), buildIndex, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return World::current().IsSceneRegistered(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::current().LoadSceneAsync(name);
}

void SceneManager::LoadScene(const std::string& name) { World::current().LoadScene(name); }

Scene& SceneManager::GetActiveScene() { return World::current().activeScene(); }

int SceneManager::sceneCount() { return World::current().loadedSceneCount(); }

}  // namespace engine
