/*
 * Reads typed values out of one JSON object and throws an error naming the field when a value does
 * not fit. The typed readers go through Any, which treats absent and null alike, and report
 * problems through Fail, which adds the prefix.
 */
#include "server/RequestFields.h"

#include <algorithm>
#include <limits>

#include "server/ApiError.h"

namespace backend {

using nlohmann::json;

// Keeps a reference, so the JSON object must outlive this reader and the pointers it returns.
RequestFields::RequestFields(const json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

void RequestFields::Fail(const std::string& name, const std::string& problem) const {
    throw ApiError::BadField(prefix_ + name, problem);
}

void RequestFields::CheckLength(const std::string& name, const std::string& value, size_t least, size_t most) const {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes long,
    // counts as one. Both limits are inclusive.
    auto length = size_t(std::count_if(value.begin(), value.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
    if (length < least || length > most)
        Fail(name, "must be " + std::to_string(least) + " to " + std::to_string(most) + " characters");
}

const json* RequestFields::Any(const std::string& name) const {
    auto found = object_.find(name);
    if (found == object_.end() || found->is_null()) return nullptr;
    return &*found;
}

std::optional<std::string> RequestFields::Text(const std::string& name) const {
    const json* value = Any(name);
    if (!value) return std::nullopt;
    if (!value->is_string()) Fail(name, "must be a string");
    return value->get<std::string>();
}

std::string RequestFields::RequiredText(const std::string& name) const {
    auto text = Text(name);
    if (!text || text->empty()) Fail(name, "is required");
    return *text;
}

std::optional<bool> RequestFields::Bool(const std::string& name) const {
    const json* value = Any(name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) Fail(name, "must be true or false");
    return value->get<bool>();
}

std::optional<std::int32_t> RequestFields::Int(const std::string& name) const {
    const json* value = Any(name);
    if (!value) return std::nullopt;
    // The JSON library keeps signed and unsigned integers apart, so each is compared in its own
    // type before narrowing. 2147483647 passes, 2147483648 fails, and 5.0 is refused because it is
    // stored as a float.
    bool fits = value->is_number_integer() &&
                (value->is_number_unsigned()
                     ? value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
                     : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                           value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) Fail(name, "must be a 32-bit whole number");
    return value->get<std::int32_t>();
}

std::int32_t RequestFields::RequiredInt(const std::string& name) const {
    auto number = Int(name);
    if (!number) Fail(name, "is required");
    return *number;
}

// An empty list comes back as a present, empty vector, which callers can tell from an absent
// field. One item that is not a string refuses the whole list.
std::optional<std::vector<std::string>> RequestFields::TextList(const std::string& name) const {
    const json* value = Any(name);
    if (!value) return std::nullopt;
    if (!value->is_array()) Fail(name, "must be a list of strings");
    std::vector<std::string> texts;
    for (const auto& item : *value) {
        if (!item.is_string()) Fail(name, "must be a list of strings");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// The type is checked only when a value is present, so nullptr means absent or null, never a wrong
// type.
const json* RequestFields::Object(const std::string& name) const {
    const json* value = Any(name);
    if (value && !value->is_object()) Fail(name, "must be an object");
    return value;
}

}  // namespace backend
