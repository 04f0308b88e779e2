/*
 * Counts the letters of a word after folding them, and sets one mask bit per distinct letter.
 */
#include "LetterBag.h"

#include "text/Utf8.h"

#include <limits>

namespace wordtools {

std::optional<LetterBag> LetterBag::of(std::u32string_view word) {
    LetterBag bag;
    for (char32_t c : word) {
        const int i = text::RussianLetters::Index(text::RussianLetters::Fold(c));
        // A count is one byte, so a letter's 256th occurrence is refused rather than wrapping to 0
        // and making the bag look smaller.
        if (i < 0 || bag.counts_[i] == std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
        ++bag.counts_[i];
        bag.mask_ |= 1u << i;
        ++bag.size_;
    }
    return bag;
}

std::optional<LetterBag> LetterBag::ofUtf8(std::string_view word) {
    auto decoded = text::Utf8::Decode(word);
    if (!decoded) return std::nullopt;
    return of(*decoded);
}

}  // namespace wordtools
