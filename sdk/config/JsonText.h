#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

// Parses JSON text for the sdk's documents and settings files.
class JsonText {
public:
    // Throws std::runtime_error "nested deeper than N levels" (checked before parsing: the
    // parser recurses) or "malformed JSON: parse error at line L, column C: ...".
    static nlohmann::json Parse(const std::string& text, int maxDepth);
};

}  // namespace sdk
