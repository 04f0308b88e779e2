#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

// Typed reads of a request object's fields. A field that is absent or null
// reads as absent; a field of the wrong type, or a required one missing,
// throws the protocol's InvalidParams naming the field.
class RequestFields {
public:
    // `prefix` names the enclosing object in error details ("InfoRequestParameters.").
    explicit RequestFields(const nlohmann::json& object, std::string prefix = "");

    std::optional<std::string> Text(const std::string& name) const;
    std::string RequiredText(const std::string& name) const;  // also refuses ""
    std::optional<bool> Bool(const std::string& name) const;
    std::optional<std::int32_t> Int(const std::string& name) const;
    std::int32_t RequiredInt(const std::string& name) const;
    std::optional<std::vector<std::string>> TextList(const std::string& name) const;
    // nullptr when absent.
    const nlohmann::json* Object(const std::string& name) const;
    const nlohmann::json* Any(const std::string& name) const;

    // Counts characters (UTF-8 code points), not bytes.
    void CheckLength(const std::string& name, const std::string& value, size_t least, size_t most) const;

    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const;

private:
    const nlohmann::json& object_;
    std::string prefix_;
};

}  // namespace backend
