/*
 * Turns preference maps and changes into JSON text and back. Encoding assembles the text by hand,
 * with Quote escaping the strings, while decoding parses with nlohmann/json and then checks the
 * exact shape. The file and the journal share EncodeValue and DecodeValue, so a value looks the
 * same in both. Decoding is all or nothing: one bad value or change rejects the whole text, after
 * a depth check that runs before the parser.
 */
#include "engine/prefs/PreferenceCodec.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/core/JsonDepth.h"

namespace engine {
namespace {

using nlohmann::json;

// Throws json::type_error on invalid UTF-8.
std::string Quote(std::string_view text) { return json(text).dump(); }

// to_chars without a precision picks the shortest text that reads back to the same float, whatever
// the locale. That fits easily in 32 characters, so the result needs no error check.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "2.7x" stops at the x and is refused, as are empty text and
    // values beyond float's range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseInt(const json& number) {
    if (!number.is_number_integer()) return std::nullopt;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned. Reading 18446744073709551615 as signed
    // would give -1 and pass the range check, so this branch compares it unsigned; 2147483648 is
    // refused too, not wrapped.
    if (number.is_number_unsigned()) {
        auto value = number.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    auto value = number.get<std::int64_t>();
    if (value < kMin || value > kMax) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Every kind needs its own overload. Without the one for bool, true would be promoted to an
// integer and saved as {"int": 1}.
std::string EncodeValue(const PreferenceValue& value) {
    struct Encoder {
        // Doubled braces are fmt's escape for literal ones, so 12 gives {"int": 12}.
        std::string operator()(std::int32_t v) const { return fmt::format(R"({{"int": {}}})", v); }
        std::string operator()(const std::string& v) const { return R"({"string": )" + Quote(v) + "}"; }
        // Written as a JSON string, which can also carry inf and nan; JSON numbers cannot.
        std::string operator()(float v) const { return R"({"float": ")" + FloatText(v) + "\"}"; }
        std::string operator()(bool v) const { return v ? R"({"bool": true})" : R"({"bool": false})"; }
    };
    return std::visit(Encoder{}, value);
}

std::optional<PreferenceValue> DecodeValue(const json& tagged) {
    // Exactly one tag is allowed, so {"int": 1, "bool": true} is refused instead of one tag being
    // chosen.
    if (!tagged.is_object() || tagged.size() != 1) return std::nullopt;
    const auto& kind = tagged.begin().key();
    const auto& value = tagged.begin().value();
    if (kind == "int") {
        if (auto number = ParseInt(value)) return *number;
    } else if (kind == "string") {
        if (value.is_string()) return value.get<std::string>();
    } else if (kind == "float") {
        if (value.is_string())
            if (auto number = ParseFloat(value.get_ref<const std::string&>())) return *number;
    } else if (kind == "bool") {
        if (value.is_boolean()) return value.get<bool>();
    }
    return std::nullopt;
}

// A stored value as a short text for a message: a damaged file may hold megabytes.
std::string Excerpt(const json& value) {
    constexpr std::size_t kMaxChars = 60;
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw while an error is being reported.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    return text.size() <= kMaxChars ? text : text.substr(0, kMaxChars) + "...";
}

// The pointer refers into `object` and is valid only while that lives unchanged.
const json* Member(const json& object, std::string_view name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::optional<PreferenceMap> DecodeValues(const json& values, std::string& error) {
    if (!values.is_object()) {
        error = "\"values\" is not an object";
        return std::nullopt;
    }
    PreferenceMap result;
    for (auto it = values.begin(); it != values.end(); ++it) {
        auto value = DecodeValue(it.value());
        if (!value) {
            error = fmt::format("key {} holds no valid value: {}", Excerpt(json(it.key())), Excerpt(it.value()));
            return std::nullopt;
        }
        result.emplace(it.key(), std::move(*value));
    }
    return result;
}

// One change as a journal record states it, or nullopt.
std::optional<PreferenceChange> ChangeFrom(const json& record) {
    // Also catches the discarded value that DecodeRecord's parse returns for broken JSON.
    if (!record.is_object()) return std::nullopt;
    const json* set = Member(record, "set");
    const json* value = Member(record, "value");
    // The size test refuses extra members, so a record with an unknown field is rejected, not
    // partly applied.
    if (record.size() == 2 && set && set->is_string() && value) {
        auto decoded = DecodeValue(*value);
        if (!decoded) return std::nullopt;
        return PreferenceChange{PreferenceChange::Kind::Set, set->get<std::string>(), std::move(*decoded)};
    }
    const json* deleted = Member(record, "delete");
    if (record.size() == 1 && deleted && deleted->is_string())
        return PreferenceChange{PreferenceChange::Kind::Delete, deleted->get<std::string>(), {}};
    const json* deleteAll = Member(record, "deleteAll");
    // Only the literal true counts; {"deleteAll": false} is no change at all.
    if (record.size() == 1 && deleteAll && *deleteAll == true)
        return PreferenceChange{PreferenceChange::Kind::DeleteAll, {}, {}};
    return std::nullopt;
}

}  // namespace

// Quote throws on invalid UTF-8 and nothing here catches it, so keys and strings must be ones
// EncodeChange would accept.
std::string PreferenceCodec::EncodeFile(const PreferenceMap& values) {
    std::string text = fmt::format("{{\n  \"format\": \"{}\",\n  \"version\": {},\n  \"values\": {{",
                                   kFormatName, kFormatVersion);
    // The first entry follows a bare line break and later ones a comma, which avoids a trailing
    // comma. An empty map closes on the same line, as "values": {}.
    const char* separator = "\n    ";
    for (const auto& [key, value] : values) {
        text += separator;
        text += Quote(key);
        text += ": ";
        text += EncodeValue(value);
        separator = ",\n    ";
    }
    text += values.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

std::optional<PreferenceMap> PreferenceCodec::DecodeFile(std::string_view text, std::string& error) {
    // Done before parsing, so deeply nested text never reaches the parser.
    if (!JsonDepth::AtMost(text, kMaxDepth)) {
        error = fmt::format("nested deeper than {} levels", kMaxDepth);
        return std::nullopt;
    }
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error or a number out of range
        error = e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const json* format = Member(document, "format");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormatName) {
        error = fmt::format("\"format\" is not \"{}\"", kFormatName);
        return std::nullopt;
    }
    const json* version = Member(document, "version");
    // Comparing the JSON value directly makes a version of another type, such as the text "1",
    // simply unequal instead of throwing.
    if (!version || *version != kFormatVersion) {
        error = fmt::format("unsupported version {}", version ? version->dump() : "(none)");
        return std::nullopt;
    }
    const json* values = Member(document, "values");
    if (!values) {
        error = "no \"values\"";
        return std::nullopt;
    }
    return DecodeValues(*values, error);
}

std::optional<std::string> PreferenceCodec::EncodeChange(const PreferenceChange& change) {
    try {
        switch (change.kind) {
            case PreferenceChange::Kind::Set:
                return R"({"set": )" + Quote(change.key) + R"(, "value": )" + EncodeValue(change.value) + "}";
            case PreferenceChange::Kind::Delete: return R"({"delete": )" + Quote(change.key) + "}";
            case PreferenceChange::Kind::DeleteAll: return std::string(R"({"deleteAll": true})");
        }
    } catch (const json::type_error&) {
        // Invalid UTF-8 in the key or the text.
    }
    return std::nullopt;
}

// Payloads are pasted in unchecked, so each must come from EncodeChange. An empty list gives
// {"group": []}, which decodes to no changes. Groups do not nest, since ChangeFrom does not accept
// one.
std::string PreferenceCodec::EncodeGroup(const std::vector<std::string>& payloads) {
    std::string text = R"({"group": [)";
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        if (i > 0) text += ", ";
        text += payloads[i];
    }
    return text + "]}";
}

std::optional<std::vector<PreferenceChange>> PreferenceCodec::DecodeRecord(std::string_view payload) {
    if (!JsonDepth::AtMost(payload, kMaxDepth)) return std::nullopt;
    // With exceptions off, a syntax error gives a discarded value. That is no object, so it ends
    // as nullopt through ChangeFrom.
    json record = json::parse(payload, nullptr, false);
    const json* group = record.is_object() && record.size() == 1 ? Member(record, "group") : nullptr;
    if (!group) {
        auto change = ChangeFrom(record);
        if (!change) return std::nullopt;
        return std::vector<PreferenceChange>{std::move(*change)};
    }
    if (!group->is_array()) return std::nullopt;
    std::vector<PreferenceChange> changes;
    for (const json& member : *group) {
        auto change = ChangeFrom(member);
        // One bad member refuses the group, so the caller never receives half of it.
        if (!change) return std::nullopt;
        changes.push_back(std::move(*change));
    }
    return changes;
}

}  // namespace engine
