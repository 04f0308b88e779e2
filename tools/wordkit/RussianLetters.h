#pragma once

#include <optional>
#include <string>
#include <string_view>

// The 32 letter buttons of the game: а..я with ё folded into е. й stays its own letter.
class RussianLetters {
public:
    static constexpr int count = 32;

    // Index 0..31 of a lower-case letter (ё maps to е), or -1 for anything else.
    static int index(char32_t letter);
    static bool isUpper(char32_t letter);
    // Lower-cases Russian capitals and folds ё to е; other characters are kept.
    static char32_t fold(char32_t letter);
    static std::u32string fold(std::u32string_view word);
    // Decodes UTF-8 and folds; nullopt for text that is not valid UTF-8.
    static std::optional<std::string> foldUtf8(std::string_view word);
    // True when every character is one of the 32 folded lower-case letters.
    static bool isFoldedWord(std::u32string_view word);
};
