/*
 * Ties each object's lifetime to its registry id and forwards destruction and scene-keeping
 * requests to the current world. Destroy queues the object there, while DestroyImmediate bypasses
 * the queue.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/World.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Instance().Register(this)) {}

Object::~Object() { ObjectRegistry::Instance().Release(id_); }

void Object::Destroy(Object& object) { World::current().QueueDestroy(object); }

void Object::Destroy(Object* object) {
    if (object) Destroy(*object);
}

void Object::DestroyImmediate(Object& object) { object.DestroyNow(); }

void Object::DontDestroyOnLoad(Object& object) {
    // A component cannot be kept alone, so its game object is kept. Anything else must be a
    // GameObject, as the static_cast does not check.
    if (auto* component = dynamic_cast<Component*>(&object)) {
        World::current().scenes().KeepAcrossLoads(component->gameObject());
    } else {
        World::current().scenes().KeepAcrossLoads(static_cast<GameObject&>(object));
    }
}

}  // namespace engine
