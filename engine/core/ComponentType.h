#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Whether a component is a T, without a dynamic_cast per component: the
// answer is worked out once per dynamic type and remembered. Looking
// components up by type (layout, hit-testing and drawing on every UI object,
// FindObjectsOfType over every object) was dominated by failing casts, then
// by the hash lookups that replaced them: the last answers sit in a small
// table indexed by the type's address, before the map. Main thread only.
class ComponentType {
public:
    template <class T, class AnyComponent>
    static bool Is(const AnyComponent& component) {
        static Answers known;
        const std::type_info* type = &typeid(component);
        Answer& recent = known.recent[(reinterpret_cast<uintptr_t>(type) >> 4) % known.recent.size()];
        if (recent.type != type) {
            auto found = known.all.find(type);
            if (found == known.all.end())
                found = known.all.emplace(type, dynamic_cast<const T*>(&component) != nullptr).first;
            recent = {type, found->second};
        }
        return recent.is;
    }

private:
    struct Answer {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    struct Answers {
        std::array<Answer, 16> recent;
        std::unordered_map<const std::type_info*, bool> all;
    };
};

}  // namespace engine
