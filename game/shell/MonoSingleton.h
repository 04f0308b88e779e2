/*
 * Gives a component class T one shared instance through Instance(), which returns the live one,
 * else finds one in the scenes, else makes one under the base object. Awake() notes the active
 * scene's build index, and Update() destroys the object once that index changes, unless
 * singletonAttribute is set. Quitting sets a flag that stops Instance() from finding or making
 * anything more. This state is static and separate for each T, and ResetStatics() puts it back to
 * its starting values.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "game/shell/AppSingletonAttribute.h"
#include "game/shell/BaseObject.h"
#include "game/shell/SingletonStatics.h"

namespace Project::Utils {

// A singleton found or made on first use. It dies with the scene that was
// active when it was made, unless its class carries AppSingletonAttribute;
// once the app is quitting it makes nothing.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance();
    static bool IsAlive() { return bool(_instance); }
    // The shared parent object "None", kept across scene loads.
    static engine::GameObject& GetBaseObject();

    static inline std::string COMPANY_NAME = "None";

    static void ResetStatics() {
        _levelId = 0;
        _instance = nullptr;
        _isQuit = false;
        singletonAttribute = nullptr;
        _baseGameObject = nullptr;
        COMPANY_NAME = "None";
    }

protected:
    static bool IsQuit() { return _isQuit; }

    virtual void OnCreate() {}
    virtual void OnReleaseResource() {}
    virtual void OnQuit() {}

    void Awake() override {
        OnCreate();
        _levelId = engine::SceneManager::GetActiveScene().buildIndex();
    }
    // The scene-change rule.
    void Update() override {
        // The base object is kept across loads, so a child of it does not go with its scene; this
        // test is what ends it. Loading a scene with the same build index leaves the instance in
        // place.
        if (!singletonAttribute && engine::SceneManager::GetActiveScene().buildIndex() != _levelId)
            engine::Object::Destroy(gameObject());
    }
    void OnDestroy() override {
        // Cleared before the hook, so IsAlive() is already false while OnReleaseResource() runs.
        _instance = nullptr;
        OnReleaseResource();
    }
    void OnApplicationQuit() override {
        // Set before the hook, so an Instance() call inside OnQuit() cannot make a new object.
        _isQuit = true;
        OnQuit();
    }

private:
    static inline int _levelId = 0;
    static inline engine::Ref<T> _instance;
    static inline bool _isQuit = false;
    static inline const AppSingletonAttribute* singletonAttribute = nullptr;
    static inline engine::Ref<engine::GameObject> _baseGameObject;
};

template <class T>
T* MonoSingleton<T>::Instance() {
    RegisterStaticsReset<MonoSingleton<T>>();
    if (_instance) return _instance.get();
    // An instance that is still alive was returned above even while quitting; past this point
    // callers get null and must check for it.
    if (_isQuit) return nullptr;
    _instance = engine::Object::FindObjectOfType<T>();
    if (_instance) return _instance.get();

    engine::GameObject& object = engine::GameObject::Create(engine::SimpleTypeName(typeid(T)));
    T& created = object.template AddComponent<T>();
    _instance = &created;
    if constexpr (std::is_base_of_v<AppSingletonAttribute, T>) {
        // Only the marker's address is used: a non-null singletonAttribute switches off the scene
        // check in Update().
        static const AppSingletonAttribute marker;
        singletonAttribute = &marker;
        engine::Object::DontDestroyOnLoad(object);
    } else {
        singletonAttribute = nullptr;
    }
    object.SetParent(&GetBaseObject());
    return &created;
}

template <class T>
engine::GameObject& MonoSingleton<T>::GetBaseObject() {
    return FindOrCreateBaseObject(_baseGameObject, COMPANY_NAME, true);
}

}  // namespace Project::Utils
