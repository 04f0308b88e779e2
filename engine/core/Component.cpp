/*
 * Moves a component through its life, with flags that keep a hook from running twice. enabled_ is
 * what was asked for, while enabledState_ tells whether OnEnable is in force; EnterEnabledState
 * and LeaveEnabledState change the latter and notify the world. SetEnabled, Activate and
 * Deactivate lead to these two, and RunStart and RunUpdate do nothing outside that state.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/UiVersion.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    UiVersion::Changed();
    // In these cases only the wish is stored; a later Activate reads enabled_ and acts on it.
    if (World::current().scenes().building() || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled_) {
        EnterEnabledState();
    } else {
        LeaveEnabledState();
    }
}

void Component::Activate() {
    if (destroying_ || World::current().scenes().building() || !gameObject_->activeInHierarchy()) return;
    if (!awoken_) {
        awoken_ = true;
        // Awake may destroy this component, so the Ref is tested before any member is read again.
        Ref<Component> self(this);
        Awake();
        if (!self || !gameObject_->activeInHierarchy()) return;  // Awake destroyed or hid it
    }
    if (enabled_) EnterEnabledState();
}

void Component::Deactivate() {
    LeaveEnabledState();
    // Only this path stops the routines; SetEnabled(false) leaves them running.
    World::current().routines().StopAll(id());
}

void Component::EnterEnabledState() {
    if (enabledState_) return;
    // Set before the hook, so a SetEnabled(false) inside OnEnable finds the state entered and runs
    // OnDisable.
    enabledState_ = true;
    World::current().EnabledSetChanged();
    if (!started_) World::current().AwaitsStart();
    OnEnable();
}

void Component::LeaveEnabledState() {
    if (!enabledState_) return;
    enabledState_ = false;
    World::current().EnabledSetChanged();
    OnDisable();
}

void Component::RunStart() {
    if (!enabledState_ || started_) return;
    started_ = true;
    Start();
}

void Component::RunUpdate() {
    if (enabledState_ && started_) Update();
}

void Component::RunOnDestroy() {
    if (awoken_) OnDestroy();
}

void Component::DestroyNow() {
    if (destroying_) return;
    // Set before the hooks, so a DestroyNow call from OnDisable or OnDestroy returns at once.
    destroying_ = true;
    Deactivate();
    RunOnDestroy();
    gameObject_->FreeComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabledState_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject_->path() + "' is inactive");
        return {};
    }
    return World::current().routines().Start(id(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { World::current().routines().Stop(handle); }

void Component::StopAllCoroutines() { World::current().routines().StopAll(id()); }

std::string Component::typeName() const { return SimpleTypeName(typeid(*this)); }

std::string Component::fullTypeName() const { return FullTypeName(typeid(*this)); }

}  // namespace engine
