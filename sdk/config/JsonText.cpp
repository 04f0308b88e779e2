#include "sdk/config/JsonText.h"

#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/JsonDepth.h"

namespace sdk {

nlohmann::json JsonText::Parse(const std::string& text, int maxDepth) {
    if (!engine::JsonDepth::AtMost(text, maxDepth))
        throw std::runtime_error(fmt::format("nested deeper than {} levels", maxDepth));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error or a number out of range
        // Drop the library's "[json.exception.parse_error.N] " tag; keep its line and column.
        std::string_view message = error.what();
        if (auto tagEnd = message.find("] "); tagEnd != std::string_view::npos) message.remove_prefix(tagEnd + 2);
        throw std::runtime_error("malformed JSON: " + std::string(message));
    }
}

}  // namespace sdk
