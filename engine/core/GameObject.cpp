/*
 * Maintains the scene tree and carries component lifecycle calls through it. A parent owns its
 * children and a scene its roots, while parent_ and scene_ point back up. SetActive and SetParent
 * compare activeInHierarchy before and after the change and run hooks only if it differs. Hooks
 * are reached through ids resolved one at a time, because an earlier hook may have destroyed a
 * later component. DestroyNow marks the tree, disables it, runs the destroy hooks and only then
 * frees it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/UiVersion.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// "Play" matches an object of that name at any depth, while "Menu/Play" must equal the whole path
// from the root.
bool MatchesPath(const GameObject& object, std::string_view path) {
    return path.find('/') == std::string_view::npos ? object.name() == path : object.path() == path;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before children, the reverse of how they were built.
    components_.clear();
    children_.clear();
}

GameObject& GameObject::Create(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    // Taken before the move: ownership passes on, but the object keeps its address.
    GameObject& created = *object;
    World::current().scenes().AddRootToActive(std::move(object));
    return created;
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& created = *object;
    parent.AdoptChild(std::move(object));
    return created;
}

GameObject& GameObject::CreateTemplate(std::string name) {
    return World::current().scenes().CreateTemplate(std::move(name));
}

std::vector<GameObject*> GameObject::AllSceneObjects(bool includeInactive) {
    std::vector<GameObject*> objects;
    for (Scene* scene : World::current().scenes().searchOrder())
        for (const auto& root : scene->roots())
            root->ForEachInTree([&](GameObject& object) { objects.push_back(&object); }, includeInactive);
    return objects;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    for (GameObject* object : AllSceneObjects(false))
        if (MatchesPath(*object, nameOrPath)) return object;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : AllSceneObjects(false))
        if (object->CompareTag(tag)) found.push_back(object);
    return found;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    UiVersion::Changed();
    bool isActive = activeInHierarchy();
    // Switching on an object under an inactive parent changes activeSelf_ but not its effective
    // state, so no hooks run.
    if (wasActive == isActive) return;
    if (isActive) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    // Must be read before detaching: a detached child is its own top and has no scene_, so scene()
    // would then return null.
    Scene* homeScene = scene();
    if (parent_) {
        self = parent_->DetachChild(*this);
    } else if (scene_) {
        self = scene_->RemoveRoot(*this);
    }
    // An object with neither parent nor scene has no owner here to take it from, so it is left as
    // it was.
    if (!self) return;
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else if (homeScene) {
        homeScene->AddRoot(std::move(self));
    } else {
        World::current().scenes().AddRootToActive(std::move(self));
    }
    bool isActive = activeInHierarchy();
    if (wasActive && !isActive) DeactivateComponents();
    if (!wasActive && isActive) ActivateComponents();
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    // "a/b/c" splits into the head "a" and the rest "b/c"; without a slash the head is the whole
    // name.
    size_t slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name, so a failed search below one match goes on to the next.
        if (GameObject* found = child->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    if (slash != std::string_view::npos) return nullptr;
    // Direct children were all checked above, so a plain name prefers them to deeper descendants;
    // from here the search goes depth first.
    for (const auto& child : children_)
        if (GameObject* found = child->FindChild(nameOrPath)) return found;
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return -1;
}

// The list passed in must contain this object, as the search result is used without a check.
// Erasing removes the emptied slot, not the object, which the caller now owns.
std::unique_ptr<GameObject> GameObject::DetachFrom(std::vector<std::unique_ptr<GameObject>>& siblings) {
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    return self;
}

Scene* GameObject::scene() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

GameObject& GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

bool GameObject::isTemplate() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return World::hasCurrent() && top == &World::current().scenes().templateRoot();
}

std::string GameObject::path() const {
    std::string text = name_;
    for (const GameObject* object = parent_; object; object = object->parent_) text = object->name_ + "/" + text;
    return text;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    // Taken before activation, whose hooks may add components and so change what back() returns.
    Component& attached = *components_.back();
    UiVersion::Changed();
    ActivateComponents();
    return attached;
}

void GameObject::FreeComponent(Component& component) {
    std::erase_if(components_, [&](const auto& owned) { return owned.get() == &component; });
    UiVersion::Changed();
}

std::vector<ObjectId> GameObject::ComponentIds(bool activeOnly) {
    std::vector<ObjectId> ids;
    ForEachInTree(
        [&](GameObject& object) {
            for (const auto& component : object.components_) ids.push_back(component->id());
        },
        !activeOnly);
    return ids;
}

void GameObject::ActivateComponents() {
    // ComponentIds looks at activeSelf_ from this object down, so inactive ancestors have to be
    // ruled out here.
    if (World::current().scenes().building() || !activeInHierarchy()) return;
    for (ObjectId id : ComponentIds(true))
        if (Component* component = ObjectRegistry::Instance().ResolveAs<Component>(id)) component->Activate();
}

void GameObject::DeactivateComponents() {
    // Inactive objects are included: after SetActive(false), an active-only walk would stop at
    // this object and reach no component.
    for (ObjectId id : ComponentIds(false))
        if (Component* component = ObjectRegistry::Instance().ResolveAs<Component>(id)) component->Deactivate();
}

void GameObject::DestroyNow() {
    // A hook run below may ask to destroy this object or a descendant again; the mark turns that
    // call into a no-op.
    if (destroying_) return;
    ForEachInTree([](GameObject& object) { object.destroying_ = true; });
    std::vector<ObjectId> ids = ComponentIds(false);
    for (ObjectId id : ids)
        if (Component* component = ObjectRegistry::Instance().ResolveAs<Component>(id)) component->MarkDestroying();
    // The whole tree is disabled before the first destroy hook runs, and nothing is freed by this
    // method until the last one has returned, so hooks can still reach the rest of the tree.
    DeactivateComponents();
    for (ObjectId id : ids)
        if (Component* component = ObjectRegistry::Instance().ResolveAs<Component>(id)) component->RunOnDestroy();
    std::unique_ptr<GameObject> owned = parent_ ? parent_->DetachChild(*this) : scene_->RemoveRoot(*this);
    // This deletes the object itself, children and components included; no member may be touched
    // afterwards.
    owned.reset();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    std::unique_ptr<GameObject> owned = child.DetachFrom(children_);
    owned->parent_ = nullptr;
    World::TreeChanged();
    return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    // Only the top of a tree keeps scene_, and scene() climbs to it, so a whole tree changes scene
    // without updating its descendants.
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
    World::TreeChanged();
}

}  // namespace engine
