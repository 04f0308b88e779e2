#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class GameObject;

// Base of game objects and components: an identity in the object registry,
// and the engine's static object operations, so components call them unqualified.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // Marks for destruction at the end of the frame.
    static void Destroy(Object& object);
    static void Destroy(Object* object);
    static void DestroyImmediate(Object& object);
    static void DontDestroyOnLoad(Object& object);

    // Components on objects in the loaded scenes; inactive objects only when asked.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Clones a game object (or the object of a component, returning the copy of
    // that component) under `parent`, or at the root of the active scene.
    template <class T>
    static T& Instantiate(const T& original, GameObject* parent = nullptr);
    template <class T>
    static T& Instantiate(const T& original, GameObject& parent) {
        return Instantiate(original, &parent);
    }

    // The world's side of Destroy: true only the first time, so an object is queued once.
    bool MarkQueuedForDestroy() { return !std::exchange(destroyQueued_, true); }
    // OnDisable, OnDestroy and freeing, now; what DestroyImmediate and the end of the frame run.
    virtual void DestroyNow() = 0;

private:
    ObjectId id_;
    bool destroyQueued_ = false;
};

}  // namespace engine
