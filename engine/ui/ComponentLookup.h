#pragma once

#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

// GetComponent without a dynamic_cast per component: whether a dynamic type
// is a T is worked out once per type and remembered. Layout, hit-testing and
// drawing look up several component types on every UI object every frame,
// and failing casts dominated their cost. Main thread only.
class ComponentLookup {
public:
    template <class T>
    static T* Get(const GameObject& object) {
        for (const auto& component : object.components())
            if (Is<T>(*component)) return static_cast<T*>(component.get());
        return nullptr;
    }

    template <class T, class Visit>
    static void ForEach(const GameObject& object, Visit&& visit) {
        for (const auto& component : object.components())
            if (Is<T>(*component)) visit(*static_cast<T*>(component.get()));
    }

private:
    template <class T>
    static bool Is(const Component& component) {
        static std::unordered_map<const std::type_info*, bool> known;
        const std::type_info* type = &typeid(component);
        auto found = known.find(type);
        if (found == known.end()) found = known.emplace(type, dynamic_cast<const T*>(&component) != nullptr).first;
        return found->second;
    }
};

}  // namespace engine
