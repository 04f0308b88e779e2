#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identity of an object or component: a slot of the object registry and the
// generation the slot had when the object took it. Generation 0 is never used,
// so the default id is "nothing".
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

struct ObjectIdHash {
    size_t operator()(ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.slot) << 32) | id.generation);
    }
};

}  // namespace engine
