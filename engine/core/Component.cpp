#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/UiVersion.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    UiVersion::Changed();
    World::current().ComponentEnabledChanged(*this);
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
