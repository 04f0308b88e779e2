/*
 * Converts the typed value map to and from JSON text. Parse turns text into a JSON tree and passes
 * it to Read, which checks each member through ReadValue and stops at the first one it cannot
 * accept; Write builds the object back from the map. Problems in the input leave as a Fault, so
 * callers have one type to catch.
 */
#include "sdk/remote/RemoteSettingsDocument.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "sdk/config/JsonText.h"

namespace sdk {
namespace {

using nlohmann::json;

// A flat document; deeper nesting is refused before it is parsed.
constexpr int kMaxDepth = 8;

RemoteSettings::Value ReadValue(const std::string& key, const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_number_integer())
        throw RemoteSettingsDocument::Fault(key, fmt::format("expected an integer or a boolean, found {}", value.type_name()));
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type before narrowing. 2147483647 passes, 2147483648 is refused, and
    // -2147483648 passes through the signed branch.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) throw RemoteSettingsDocument::Fault(key, "integer out of the 32-bit range");
    return value.get<std::int32_t>();
}

}  // namespace

// The base class is built first, so the message reads the key before it is moved into the member.
RemoteSettingsDocument::Fault::Fault(std::string key, const std::string& problem)
    : std::runtime_error(key.empty() ? problem : fmt::format("\"{}\": {}", key, problem)),
      key(std::move(key)),
      problem(problem) {}

RemoteSettings::Values RemoteSettingsDocument::Read(const json& document) {
    if (!document.is_object()) throw Fault("", fmt::format("expected an object, found {}", document.type_name()));
    RemoteSettings::Values values;
    for (const auto& [key, item] : document.items()) values.emplace(key, ReadValue(key, item));
    return values;
}

RemoteSettings::Values RemoteSettingsDocument::Parse(const std::string& text) {
    json document;
    try {
        document = JsonText::Parse(text, kMaxDepth);
    } catch (const std::runtime_error& error) {
        throw Fault("", error.what());
    }
    return Read(document);
}

std::string RemoteSettingsDocument::Write(const RemoteSettings::Values& values) {
    json document = json::object();
    // Each value is stored in its own type, so a boolean is written as true rather than 1 and Read
    // gives back the same kind.
    for (const auto& [key, value] : values) std::visit([&](auto v) { document[key] = v; }, value);
    return document.dump(2) + "\n";
}

}  // namespace sdk
