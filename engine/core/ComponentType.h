#pragma once

#include <typeinfo>
#include <unordered_map>

namespace engine {

// Whether a component is a T, without a dynamic_cast per component: the
// answer is worked out once per dynamic type and remembered. Looking
// components up by type (layout, hit-testing and drawing on every UI object,
// FindObjectsOfType over every object) was dominated by failing casts.
// Main thread only.
class ComponentType {
public:
    template <class T, class AnyComponent>
    static bool Is(const AnyComponent& component) {
        static std::unordered_map<const std::type_info*, bool> known;
        const std::type_info* type = &typeid(component);
        auto found = known.find(type);
        if (found == known.end()) found = known.emplace(type, dynamic_cast<const T*>(&component) != nullptr).first;
        return found->second;
    }
};

}  // namespace engine
