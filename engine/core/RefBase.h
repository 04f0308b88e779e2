#pragma once

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// The untyped part of a Ref: just the id. Cloning remaps it through this type.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}

    ObjectId id() const { return id_; }
    void Reset(ObjectId id = {}) { id_ = id; }
    Object* ResolveObject() const;

    friend bool operator==(const RefBase&, const RefBase&) = default;

private:
    ObjectId id_;
};

}  // namespace engine
