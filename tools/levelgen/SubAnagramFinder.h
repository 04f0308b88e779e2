#pragma once

#include "LetterBag.h"
#include "Noun.h"

#include <vector>

namespace wordtools {

// Finds every word of a fixed list that can be spelled from a bag of letters.
// A linear scan is enough: the mask test in LetterBag::contains rejects most words
// in one instruction, and the list is a few tens of thousands of nouns.
class SubAnagramFinder {
public:
    explicit SubAnagramFinder(std::vector<LetterBag> words) : words_(std::move(words)) {}
    // Over the nouns at `pool` (indices into `nouns`); find() answers positions in `pool`.
    static SubAnagramFinder over(const std::vector<Noun>& nouns, const std::vector<int>& pool);

    // Indices (ascending) of the words that fit in `letters`.
    std::vector<int> find(const LetterBag& letters) const;

private:
    std::vector<LetterBag> words_;
};

}  // namespace wordtools
