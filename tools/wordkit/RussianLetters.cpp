/*
 * Maps Russian letters to button indices and folds text to lower case, working on code points;
 * only foldUtf8 touches bytes, decoding first and encoding after. Ё needs its own test throughout
 * because Unicode places it outside the contiguous ranges а..я and А..Я.
 */
#include "RussianLetters.h"

#include "Utf8.h"

namespace {
constexpr char32_t smallA = U'а';
constexpr char32_t smallYa = U'я';
constexpr char32_t smallYo = U'ё';
constexpr char32_t capitalA = U'А';
constexpr char32_t capitalYa = U'Я';
constexpr char32_t capitalYo = U'Ё';
} // namespace

int RussianLetters::index(char32_t letter) {
    // ё shares the index of е, which is 0x435 - 0x430 = 5.
    if (letter == smallYo) return U'е' - smallA;
    if (letter >= smallA && letter <= smallYa) return static_cast<int>(letter - smallA);
    return -1;
}

bool RussianLetters::isUpper(char32_t letter) {
    return letter == capitalYo || (letter >= capitalA && letter <= capitalYa);
}

char32_t RussianLetters::fold(char32_t letter) {
    if (letter == smallYo || letter == capitalYo) return U'е';
    // Capitals lie 0x20 below their small letters: Б, 0x411, becomes б, 0x431.
    if (letter >= capitalA && letter <= capitalYa) return letter + (smallA - capitalA);
    return letter;
}

std::u32string RussianLetters::fold(std::u32string_view word) {
    std::u32string out(word);
    for (char32_t& c : out) c = fold(c);
    return out;
}

std::optional<std::string> RussianLetters::foldUtf8(std::string_view word) {
    auto decoded = Utf8::decode(word);
    if (!decoded) return std::nullopt;
    return Utf8::encode(fold(*decoded));
}

// An empty word is refused, and so is ё, which lies beyond я and must be folded first.
bool RussianLetters::isFoldedWord(std::u32string_view word) {
    if (word.empty()) return false;
    for (char32_t c : word)
        if (c < smallA || c > smallYa) return false;
    return true;
}
