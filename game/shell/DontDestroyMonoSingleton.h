#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/shell/BaseObject.h"
#include "game/shell/SingletonStatics.h"

namespace Project::Utils {

// A service that exists once per process: found in the loaded scenes or made
// on first use, and then kept across scene loads.
template <class T>
class DontDestroyMonoSingleton : public engine::Component {
public:
    static T* Instance();
    static bool IsAlive() { return bool(_instance); }
    // The shared parent object "None"; not kept across loads by this base.
    static engine::GameObject& GetBaseObject();

    static inline std::string COMPANY_NAME = "None";

    static void ResetStatics() {
        _instance = nullptr;
        _baseGameObject = nullptr;
        COMPANY_NAME = "None";
    }

protected:
    virtual void OnCreate() {}
    virtual void OnReleaseResource() {}

    void Awake() override { OnCreate(); }
    void OnDestroy() override { OnReleaseResource(); }

private:
    static inline engine::Ref<T> _instance;
    static inline engine::Ref<engine::GameObject> _baseGameObject;
};

template <class T>
T* DontDestroyMonoSingleton<T>::Instance() {
    RegisterStaticsReset<DontDestroyMonoSingleton<T>>();
    if (_instance) return _instance.get();
    _instance = engine::Object::FindObjectOfType<T>();
    if (_instance) return _instance.get();

    std::string typeName = engine::SimpleTypeName(typeid(T));
    engine::GameObject& object = engine::GameObject::Create(typeName);
    T& created = object.template AddComponent<T>();
    _instance = &created;
    engine::Object::DontDestroyOnLoad(object);
    engine::Log::Debug("DontDestroyMonoSingleton AddComponent " + typeName + " _instance = " + object.name() + " (" +
                       typeName + ")");
    return &created;
}

template <class T>
engine::GameObject& DontDestroyMonoSingleton<T>::GetBaseObject() {
    return FindOrCreateBaseObject(_baseGameObject, COMPANY_NAME, false);
}

}  // namespace Project::Utils
