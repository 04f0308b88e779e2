#pragma once

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/shell/SingletonStatics.h"

namespace Project::Utils {

// A singleton that is never made on demand: the instance is the component
// placed in a scene, and a second one removes itself.
template <class T>
class ManualMonoSingleton : public engine::Component {
public:
    static T* ManualInstance() { return _instance.get(); }

    static void ResetStatics() { _instance = nullptr; }

protected:
    virtual void OnCreate() {}
    virtual void OnReleaseResource() {}

    void Awake() override {
        RegisterStaticsReset<ManualMonoSingleton<T>>();
        if (_instance) {
            engine::Log::Error(fmt::format("Instance of {0} already exists. GameObject \"{1}\" will be destroyed.",
                                           fullTypeName(), gameObject().name()));
            engine::Object::DestroyImmediate(*this);
            return;
        }
        _instance = static_cast<T*>(this);
        OnCreate();
    }

    void OnDestroy() override {
        // Only the instance itself gives up the slot; a removed duplicate must not clear it.
        if (_instance.get() != this) return;
        _instance = nullptr;
        OnReleaseResource();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Project::Utils
