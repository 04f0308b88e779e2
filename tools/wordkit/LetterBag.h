#pragma once

#include "text/RussianLetters.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wordtools {

// A multiset of letters with a bit mask for a quick reject: most dictionary words
// use some letter the main word lacks, and the mask test settles them without counting.
class LetterBag {
public:
    // nullopt unless every character is a Russian letter (ё counts as е).
    static std::optional<LetterBag> of(std::u32string_view word);
    static std::optional<LetterBag> ofUtf8(std::string_view word);

    // True when `part` uses no letter more often than this bag holds it.
    bool contains(const LetterBag& part) const {
        if ((part.mask_ & ~mask_) != 0) return false;
        for (int i = 0; i < text::RussianLetters::kCount; ++i)
            if (part.counts_[i] > counts_[i]) return false;
        return true;
    }
    int size() const { return size_; }

private:
    std::array<std::uint8_t, text::RussianLetters::kCount> counts_{};
    std::uint32_t mask_ = 0;
    int size_ = 0;
};

}  // namespace wordtools
