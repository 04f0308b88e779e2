#include "LetterBag.h"

#include "Utf8.h"

#include <limits>

std::optional<LetterBag> LetterBag::of(std::u32string_view word) {
    LetterBag bag;
    for (char32_t c : word) {
        const int i = RussianLetters::index(RussianLetters::fold(c));
        if (i < 0 || bag.counts_[i] == std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
        ++bag.counts_[i];
        bag.mask_ |= 1u << i;
        ++bag.size_;
    }
    return bag;
}

std::optional<LetterBag> LetterBag::ofUtf8(std::string_view word) {
    auto decoded = Utf8::decode(word);
    if (!decoded) return std::nullopt;
    return of(*decoded);
}
