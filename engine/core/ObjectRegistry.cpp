/*
 * Hands out slot and generation pairs for live objects and resolves them back to pointers, reusing
 * freed slots.
 */
#include "engine/core/ObjectRegistry.h"

#include <cassert>

namespace engine {

ObjectRegistry& ObjectRegistry::Instance() {
    static ObjectRegistry registry;
    return registry;
}

ObjectId ObjectRegistry::Register(Object* object) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& entry = slots_[slot];
    entry.object = object;
    // Registering and releasing both raise the generation: a new slot goes 0 to 1, release makes
    // it 2, reuse 3. An old id with generation 1 then no longer matches.
    ++entry.generation;
    return {slot, entry.generation};
}

void ObjectRegistry::Release(ObjectId id) {
    // Catches a double release in builds with asserts enabled.
    assert(Resolve(id) != nullptr);
    Slot& entry = slots_[id.slot];
    entry.object = nullptr;
    ++entry.generation;  // the released id can never match again
    freeSlots_.push_back(id.slot);
}

Object* ObjectRegistry::Resolve(ObjectId id) const {
    if (id.IsNull() || id.slot >= slots_.size()) return nullptr;
    const Slot& entry = slots_[id.slot];
    return entry.generation == id.generation ? entry.object : nullptr;
}

}  // namespace engine
