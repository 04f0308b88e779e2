#include "SubAnagramFinder.h"

namespace wordtools {

std::vector<int> SubAnagramFinder::find(const LetterBag& letters) const {
    std::vector<int> found;
    for (size_t i = 0; i < words_.size(); ++i)
        if (words_[i].size() <= letters.size() && letters.contains(words_[i])) found.push_back(static_cast<int>(i));
    return found;
}

}  // namespace wordtools
