#pragma once

#include <optional>
#include <string>
#include <string_view>

// Strict UTF-8: rejects overlong forms, surrogates and truncated sequences,
// so a level file that the game would misread never passes as text.
class Utf8 {
public:
    static std::optional<std::u32string> decode(std::string_view text);
    static std::string encode(std::u32string_view text);
    static bool valid(std::string_view text) { return decode(text).has_value(); }
};
