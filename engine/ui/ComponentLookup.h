#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

// The UI's lookups of components by type on every object, without building lists.
class ComponentLookup {
public:
    template <class T>
    static T* Get(const GameObject& object) {
        return object.GetComponent<T>();
    }

    template <class T, class Visit>
    static void ForEach(const GameObject& object, Visit&& visit) {
        for (const auto& component : object.components())
            if (ComponentType::Is<T>(*component)) visit(*static_cast<T*>(component.get()));
    }
};

}  // namespace engine
