#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;

// A behaviour attached to a game object. The world calls its hooks in this order:
//   Awake        once, when the component exists on an active object (after a
//                scene or clone is fully built, so authored fields are set);
//   OnEnable     each time it becomes enabled on an active object (right after Awake);
//   Start        once, before its first Update;
//   Update       every frame while enabled on an active object;
//   OnDisable    each time it stops being enabled or active (also before OnDestroy);
//   OnDestroy    once, when destroyed, if Awake ran;
//   OnApplicationPause(bool), OnApplicationQuit   to enabled components.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then belongs to this
    // component. Refused (with an error line) while the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    std::string typeName() const;
    std::string fullTypeName() const;

    // Lists the authored fields; overrides call their base's reflect first.
    virtual void reflect(FieldVisitor&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class Cloner;
    using Factory = std::unique_ptr<Component> (*)();

    GameObject* gameObject_ = nullptr;
    Factory factory_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
