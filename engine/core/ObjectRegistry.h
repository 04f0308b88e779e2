#pragma once

#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// Process-wide table from ids to live objects. Generations only grow, even
// across worlds, so a stale id from an earlier world never resolves to a new object.
class ObjectRegistry {
public:
    static ObjectRegistry& Instance();

    ObjectId Register(Object* object);
    void Release(ObjectId id);
    Object* Resolve(ObjectId id) const;
    // The same, for a caller that knows the object's kind (a GameObject or a Component).
    template <class T>
    T* ResolveAs(ObjectId id) const {
        return static_cast<T*>(Resolve(id));
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

}  // namespace engine
