/*
 * Tests each stored bag against the given letters and returns the positions that fit, in ascending
 * order.
 */
#include "SubAnagramFinder.h"

namespace wordtools {

std::vector<int> SubAnagramFinder::find(const LetterBag& letters) const {
    std::vector<int> found;
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i].size() <= letters.size() && letters.contains(words_[i])) found.push_back(static_cast<int>(i));
    return found;
}

SubAnagramFinder SubAnagramFinder::over(const std::vector<Noun>& nouns, const std::vector<int>& pool) {
    std::vector<LetterBag> bags;
    // One bag per pool entry, in pool order, keeps a position in the finder equal to a position in
    // `pool`.
    for (int index : pool) bags.push_back(*LetterBag::of(nouns[static_cast<size_t>(index)].word));
    return SubAnagramFinder(std::move(bags));
}

}  // namespace wordtools
