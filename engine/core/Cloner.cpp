/*
 * Copies a tree of game objects, starting from an object or from one of its components. Clone
 * builds the copy unattached, fills its fields through reflect and redirects its references before
 * the copy joins a parent or the active scene. The passes share copies_, which CopyStructure fills
 * and later steps read through CopyOf. Fields are matched by position, so both trees must keep the
 * same order of components and children until CopyFields is done.
 */
#include "engine/core/Cloner.h"

#include <cassert>

#include "engine/core/ObjectRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Gathers the fields of a component in reflect order.
class FieldCollector final : public FieldVisitor {
public:
    std::vector<FieldPtr> fields;
    void Visit(std::string_view, FieldPtr field) override { fields.push_back(std::move(field)); }
};

// Assigns the collected fields of the original to the same fields of the copy.
class FieldAssigner final : public FieldVisitor {
public:
    explicit FieldAssigner(const std::vector<FieldPtr>& source) : source_(source) {}

    void Visit(std::string_view, FieldPtr field) override {
        assert(next_ < source_.size());
        // Fields pair up by order of visit, not by name: the third one visited here takes the
        // third one collected. A reflect must therefore list the same fields in the same order for
        // the original and the fresh copy.
        const FieldPtr& from = source_[next_++];
        std::visit(
            [&](auto& to) {
                using T = std::decay_t<decltype(to)>;
                // std::get throws std::bad_variant_access if the two fields at this position are
                // of different kinds.
                const T& typedFrom = std::get<T>(from);
                if constexpr (std::is_same_v<T, RefListField>) {
                    // The fresh component's list may have another length, so it is sized first:
                    // three entries in the original give indexes 0 to 2 here.
                    to.resize(typedFrom.size());
                    for (size_t i = 0; i < typedFrom.size(); ++i) to.at(i) = typedFrom.at(i);
                } else if constexpr (std::is_same_v<T, EnumField>) {
                    to.set(typedFrom.get());
                } else {
                    *to = *typedFrom;
                }
            },
            field);
    }

private:
    const std::vector<FieldPtr>& source_;
    size_t next_ = 0;
};

// Points references into the original tree at the copies.
class ReferenceRemapper final : public FieldVisitor {
public:
    explicit ReferenceRemapper(const Cloner& cloner) : cloner_(cloner) {}

    void Visit(std::string_view, FieldPtr field) override {
        if (auto* ref = std::get_if<RefBase*>(&field)) Remap(**ref);
        if (auto* list = std::get_if<RefListField>(&field))
            for (size_t i = 0; i < list->size(); ++i) Remap(list->at(i));
    }

private:
    void Remap(RefBase& ref) const {
        // A null id means the target is not part of the cloned tree, and the reference is left as
        // it is.
        if (ObjectId copy = cloner_.CopyOf(ref.id()); !copy.IsNull()) ref.Reset(copy);
    }
    const Cloner& cloner_;
};

}  // namespace

GameObject& Cloner::Clone(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = CopyStructure(original);
    CopyFields(original, *copy);
    RemapReferences(*copy);
    // Taken before the unique_ptr is moved from; the object itself stays at the same address.
    GameObject& placed = *copy;
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        World::current().scenes().AddRootToActive(std::move(copy));
    }
    // Comes after placing, because Component::Activate does nothing unless the object is active in
    // its hierarchy.
    placed.ActivateComponents();
    return placed;
}

ObjectId Cloner::CopyOf(ObjectId original) const {
    auto found = copies_.find(original);
    return found == copies_.end() ? ObjectId{} : found->second;
}

std::unique_ptr<GameObject> Cloner::CopyStructure(const GameObject& original) {
    auto copy = std::make_unique<GameObject>(original.name_);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    // Objects and components both go into the map, since a reference may point at either.
    copies_[original.id()] = copy->id();
    for (const auto& component : original.components_) {
        // The factory gives a new component whose awoken_, enabledState_ and started_ are still
        // false. They are not copied, so the copy goes through its own Awake, OnEnable and Start.
        std::unique_ptr<Component> fresh = component->factory_();
        fresh->factory_ = component->factory_;
        fresh->enabled_ = component->enabled_;
        fresh->updateRate_ = component->updateRate_;
        fresh->gameObject_ = copy.get();
        copies_[component->id()] = fresh->id();
        copy->components_.push_back(std::move(fresh));
    }
    for (const auto& child : original.children_) copy->AdoptChild(CopyStructure(*child));
    return copy;
}

void Cloner::CopyFields(const GameObject& original, GameObject& copy) {
    for (size_t i = 0; i < original.components_.size(); ++i) {
        FieldCollector collector;
        original.components_[i]->reflect(collector);
        FieldAssigner assigner(collector.fields);
        copy.components_[i]->reflect(assigner);
    }
    for (size_t i = 0; i < original.children_.size(); ++i) CopyFields(*original.children_[i], *copy.children_[i]);
}

// Runs only once the map covers the whole tree, as a component may refer to an object that is
// copied after it.
void Cloner::RemapReferences(GameObject& copy) {
    ReferenceRemapper remapper(*this);
    copy.ForEachInTree([&](GameObject& object) {
        for (const auto& component : object.components_) component->reflect(remapper);
    });
}

Object& InstantiateObject(const Object& original, GameObject* parent) {
    Cloner cloner;
    // Cloning a component clones its whole game object; the id map then finds the matching
    // component in the copy.
    if (auto* component = dynamic_cast<const Component*>(&original)) {
        cloner.Clone(component->gameObject(), parent);
        return *static_cast<Component*>(ObjectRegistry::Instance().Resolve(cloner.CopyOf(component->id())));
    }
    return cloner.Clone(static_cast<const GameObject&>(original), parent);
}

}  // namespace engine
