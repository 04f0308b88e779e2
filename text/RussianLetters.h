#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The 32 letter buttons of the game: а..я with ё folded into е. й stays its own letter.
class RussianLetters {
public:
    static constexpr int kCount = 32;

    // Index 0..31 of a lower-case letter (ё maps to е), or -1 for anything else.
    static int Index(char32_t letter);
    static bool IsUpper(char32_t letter);
    // Lower-cases Russian capitals and folds ё to е; other characters are kept.
    static char32_t Fold(char32_t letter);
    static std::u32string Fold(std::u32string_view word);
    // Decodes UTF-8 and folds; nullopt for text that is not valid UTF-8.
    static std::optional<std::string> FoldUtf8(std::string_view word);
    // True when the word is not empty and every character is one of the 32 folded letters.
    static bool IsFoldedWord(std::u32string_view word);
};

}  // namespace text
