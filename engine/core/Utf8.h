#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Texts are UTF-8; game rules count characters (code points), not bytes.
size_t Utf8Length(std::string_view text);
bool IsValidUtf8(std::string_view text);
// Each code point as its own UTF-8 string.
std::vector<std::string> Utf8Characters(std::string_view text);
// Upper and lower case of Latin and Cyrillic letters (ё and Ё included);
// other characters are kept as they are.
std::string Utf8ToUpper(std::string_view text);
std::string Utf8ToLower(std::string_view text);
// Splits at every occurrence of `separator`, keeping empty pieces.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator);

}  // namespace engine
