/*
 * Maps Russian letters to button indexes and folds words to the lower-case, ё-less form. The
 * ranges work because а..я and А..Я are each contiguous in Unicode, while ё and Ё lie outside them
 * and need a test of their own.
 */
#include "text/RussianLetters.h"

#include "text/Utf8.h"

namespace text {
namespace {
constexpr char32_t kSmallA = U'а';
constexpr char32_t kSmallYa = U'я';
constexpr char32_t kSmallYo = U'ё';
constexpr char32_t kCapitalA = U'А';
constexpr char32_t kCapitalYa = U'Я';
constexpr char32_t kCapitalYo = U'Ё';
}  // namespace

int RussianLetters::Index(char32_t letter) {
    // ё shares index 5 with е; й keeps its own index, 9.
    if (letter == kSmallYo) return U'е' - kSmallA;
    if (letter >= kSmallA && letter <= kSmallYa) return static_cast<int>(letter - kSmallA);
    return -1;
}

bool RussianLetters::IsUpper(char32_t letter) {
    return letter == kCapitalYo || (letter >= kCapitalA && letter <= kCapitalYa);
}

char32_t RussianLetters::Fold(char32_t letter) {
    if (letter == kSmallYo || letter == kCapitalYo) return U'е';
    // The two alphabets run in parallel, 32 code points apart: Б (U+0411) becomes б (U+0431).
    if (letter >= kCapitalA && letter <= kCapitalYa) return letter + (kSmallA - kCapitalA);
    return letter;
}

std::u32string RussianLetters::Fold(std::u32string_view word) {
    std::u32string out(word);
    for (char32_t& c : out) c = Fold(c);
    return out;
}

std::optional<std::string> RussianLetters::FoldUtf8(std::string_view word) {
    auto decoded = Utf8::Decode(word);
    if (!decoded) return std::nullopt;
    return Utf8::Encode(Fold(*decoded));
}

// Stricter than Index, which accepts ё: here ё fails, since a folded word can no longer contain
// it.
bool RussianLetters::IsFoldedWord(std::u32string_view word) {
    if (word.empty()) return false;
    for (char32_t c : word)
        if (c < kSmallA || c > kSmallYa) return false;
    return true;
}

}  // namespace text
