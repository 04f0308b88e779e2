#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

// A list of references seen through its untyped ids, so one visitor handles
// std::vector<Ref<T>> of any T.
struct RefListField {
    std::function<size_t()> size;
    std::function<RefBase&(size_t)> at;
    std::function<void(size_t)> resize;
};

// An enum seen as its integer value.
struct EnumField {
    std::function<int64_t()> get;
    std::function<void(int64_t)> set;
};

using FieldPtr = std::variant<bool*, int32_t*, int64_t*, float*, double*, std::string*, Vector2*, Color*,
                              std::vector<std::string>*, RefBase*, RefListField, EnumField>;

// Each component lists its authored fields once, in reflect(FieldVisitor&);
// cloning, reference remapping and debug dumps all walk that list.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, FieldPtr field) = 0;

    template <class T>
    void Field(std::string_view name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            Visit(name, EnumField{[&value] { return int64_t(value); }, [&value](int64_t v) { value = T(v); }});
        } else if constexpr (std::is_base_of_v<RefBase, T>) {
            Visit(name, static_cast<RefBase*>(&value));
        } else {
            Visit(name, &value);
        }
    }

    template <class T>
    void Field(std::string_view name, std::vector<Ref<T>>& refs) {
        Visit(name, RefListField{[&refs] { return refs.size(); },
                                 [&refs](size_t i) -> RefBase& { return refs[i]; },
                                 [&refs](size_t n) { refs.resize(n); }});
    }
};

}  // namespace engine
