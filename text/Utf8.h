#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Texts are UTF-8; game rules count characters (code points), not bytes. Strict:
// overlong forms, surrogates and truncated sequences are not UTF-8, so a level file
// that the game would misread never passes as text.
class Utf8 {
public:
    static bool IsValid(std::string_view text);
    static std::optional<std::u32string> Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static size_t Length(std::string_view text);
    // Each code point as its own UTF-8 string; a stray byte stands alone.
    static std::vector<std::string> Characters(std::string_view text);
    // Removes the last character, if any, as Characters splits them.
    static void DropLast(std::string& text);
    // Upper and lower case of Latin and Cyrillic letters (ё and Ё included);
    // other characters are kept as they are.
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
};

}  // namespace text
