/*
 * Owns a scene's root objects and keeps their back pointers in step with the list. Both changes to
 * the list report to World::TreeChanged.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
    World::TreeChanged();
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject& object) {
    auto found = std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) { return root.get() == &object; });
    // An object that isn't a root here is left untouched, and the caller gets null.
    if (found == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*found);
    roots_.erase(found);
    owned->scene_ = nullptr;
    World::TreeChanged();
    return owned;
}

}  // namespace engine
