#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

// A named node of the scene tree. Root objects belong to a scene; an object
// owns its children and its components.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // A new active object at the root of the active scene, or under `parent`.
    static GameObject& Create(std::string name);
    static GameObject& Create(std::string name, GameObject& parent);
    // A template: kept under the world's inactive template root, outside every
    // scene; it never receives lifecycle calls and is only cloned. One made while
    // a scene is being built goes away with that scene.
    static GameObject& CreateTemplate(std::string name);

    // Active objects only. A name with '/' is a path from a root object.
    static GameObject* Find(std::string_view nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent`, or to the root of its scene when null.
    void SetParent(GameObject* parent);
    size_t childCount() const { return children_.size(); }
    GameObject& GetChild(size_t index) const { return *children_.at(index); }
    // A descendant by name or by a relative path "a/b", inactive ones included.
    GameObject* FindChild(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;

    Scene* scene() const;
    GameObject& root();
    bool isTemplate() const;
    // Names from the root, separated by '/'.
    std::string path() const;

    template <class T>
    T& AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Every object of the loaded scenes, parents first; inactive ones when asked.
    static std::vector<GameObject*> AllSceneObjects(bool includeInactive);

    // Visits this object and every descendant, parents first.
    template <class F>
    void ForEachInTree(F&& visit, bool includeInactive = true);

    // Wakes the components of this tree that are now on active objects (see
    // Component::Activate); the world runs it once a scene is built, a clone
    // once it is placed.
    void ActivateComponents();
    // OnDisable for the whole tree (parents first), then OnDestroy, then free.
    void DestroyNow() override;

private:
    friend class Cloner;
    friend class Scene;
    friend class Component;

    void DeactivateComponents();
    // The ids, not the components: their hooks may change the tree meanwhile.
    std::vector<ObjectId> ComponentIds(bool activeOnly);
    Component& Attach(std::unique_ptr<Component> component);
    // Component's own Update is reachable from here (a friend); an override
    // is either another class's member or, not being public, out of reach.
    template <class T>
    static constexpr bool HasOwnUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    static constexpr UpdateRate UpdateRateOf() {
        if constexpr (!HasOwnUpdate<T>())
            return UpdateRate::Never;
        else if constexpr (requires { T::kUpdateRate; })
            return T::kUpdateRate;
        else
            return UpdateRate::EveryFrame;
    }
    // The last step of Component::DestroyNow.
    void FreeComponent(Component& component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    std::unique_ptr<GameObject> DetachFrom(std::vector<std::unique_ptr<GameObject>>& siblings);
    void AdoptChild(std::unique_ptr<GameObject> child);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on root objects only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool destroying_ = false;
};

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    component->factory_ = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    component->updateRate_ = UpdateRateOf<T>();
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (ComponentType::Is<T>(*component)) return static_cast<T*>(component.get());
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (ComponentType::Is<T>(*component)) found.push_back(static_cast<T*>(component.get()));
    return found;
}

template <class F>
void GameObject::ForEachInTree(F&& visit, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    visit(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto& self = const_cast<GameObject&>(*this);
    if (!includeInactive && !activeInHierarchy()) return found;
    self.ForEachInTree(
        [&](GameObject& object) {
            for (T* component : object.GetComponents<T>()) found.push_back(component);
        },
        includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto found = GetComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

// Defined with the cloner; the typed wrapper below returns the copy's matching object.
Object& InstantiateObject(const Object& original, GameObject* parent);

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* object : GameObject::AllSceneObjects(includeInactive))
        for (T* component : object->GetComponents<T>()) found.push_back(component);
    return found;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* object : GameObject::AllSceneObjects(includeInactive))
        if (T* component = object->GetComponent<T>()) return component;
    return nullptr;
}

template <class T>
T& Object::Instantiate(const T& original, GameObject* parent) {
    return static_cast<T&>(InstantiateObject(original, parent));
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
