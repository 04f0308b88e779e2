#pragma once

#include "engine/core/Object.h"
#include "engine/core/RefBase.h"

namespace engine {

// A non-owning reference to an object or component. It stores only the id, so
// it reads as absent once its target is destroyed, even if the slot is reused.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : RefBase(static_cast<const Object&>(target).id()) {}

    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : RefBase(other.id()) {}

    T* get() const {
        Object* object = ResolveObject();
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
};

}  // namespace engine
