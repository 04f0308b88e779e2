#pragma once

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"

namespace engine {

// Clones an object tree in three passes: copy the structure while mapping
// every original id to its copy's, copy the reflected fields, then point
// every reference into the original tree at the matching copy (references to
// outside objects are kept). Only then do the copies receive Awake/OnEnable.
class Cloner {
public:
    GameObject& Clone(const GameObject& original, GameObject* parent);
    ObjectId CopyOf(ObjectId original) const;

private:
    std::unique_ptr<GameObject> CopyStructure(const GameObject& original);
    void CopyFields(const GameObject& original, GameObject& copy);
    void RemapReferences(GameObject& copy);

    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> copies_;
};

}  // namespace engine
