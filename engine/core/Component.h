#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;

// How often the frame calls a component's Update.
enum class UpdateRate : uint8_t {
    Never,       // its class has no Update of its own
    EveryFrame,
    // Only in frames after the UI (UiVersion) or the pointer moved, or with a
    // finger down: for an Update that reads nothing else, and so would find
    // nothing new in a frame at rest. A class asks for it with
    //   static constexpr UpdateRate kUpdateRate = UpdateRate::OnUiOrPointerMove;
    OnUiOrPointerMove,
};

// A behaviour attached to a game object. The world calls its hooks in this order:
//   Awake        once, when the component exists on an active object (after a
//                scene or clone is fully built, so authored fields are set);
//   OnEnable     each time it becomes enabled on an active object (right after Awake);
//   Start        once, before its first Update;
//   Update       every frame while enabled on an active object (see UpdateRate);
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

    // The steps of the order above. The world and the object tree run them at
    // their moments; each runs its hook at most as often as the order says.
    // Game code moves a component on with SetEnabled, SetActive and Destroy.
    //   Activate     on an active object: Awake once, then OnEnable if enabled;
    //   Deactivate   OnDisable if it ran OnEnable, and its routines stop.
    void Activate();
    void Deactivate();
    void RunStart();
    void RunUpdate();
    // Whether and how often the frame calls its Update: only a class with an Update of its own is called.
    UpdateRate updateRate() const { return updateRate_; }
    void SendApplicationPause(bool paused) { OnApplicationPause(paused); }
    void SendApplicationQuit() { OnApplicationQuit(); }
    // Its object is going: it is not woken again.
    void MarkDestroying() { destroying_ = true; }
    // OnDestroy, if Awake ran.
    void RunOnDestroy();
    void DestroyNow() override;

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
    friend class Cloner;
    using Factory = std::unique_ptr<Component> (*)();

    void EnterEnabledState();
    void LeaveEnabledState();

    GameObject* gameObject_ = nullptr;
    Factory factory_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroying_ = false;
    UpdateRate updateRate_ = UpdateRate::EveryFrame;
};

}  // namespace engine

#include "engine/core/GameObject.h"
