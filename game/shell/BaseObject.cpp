/*
 * Resolves a shared object in order of cost: the cache, a search by name, then creation.
 */
#include "game/shell/BaseObject.h"

namespace Project::Utils {

engine::GameObject& FindOrCreateBaseObject(engine::Ref<engine::GameObject>& cache, const std::string& name,
                                           bool keepAcrossLoads) {
    if (cache) return *cache;
    // A found object is cached too, sparing later calls the search.
    cache = engine::GameObject::Find(name);
    if (!cache) {
        cache = &engine::GameObject::Create(name);
        if (keepAcrossLoads) engine::Object::DontDestroyOnLoad(*cache);
    }
    return *cache;
}

}  // namespace Project::Utils
