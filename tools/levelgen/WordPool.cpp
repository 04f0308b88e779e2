#include "WordPool.h"

#include <algorithm>

namespace wordtools {

WordPool::WordPool(const std::vector<Noun>& nouns, const Blocklist& blocklist,
                   const std::unordered_set<std::string>& heldOut, const std::unordered_set<std::string>& everyday,
                   const GeneratorSettings& settings) {
    for (size_t i = 0; i < nouns.size(); ++i) {
        const Noun& noun = nouns[i];
        const int length = static_cast<int>(noun.word.size());
        if (blocklist.blocks(noun.text) || heldOut.count(noun.text)) continue;
        const int index = static_cast<int>(i);
        // The hand list is the evidence for an everyday noun: the corpus may lack it
        // or share its forms with other words.
        const bool common = noun.seenLower && noun.commonness >= settings.minTargetCommonnessFor(length);
        if (length >= settings.targetMinLength && (common || everyday.count(noun.text))) targets_.push_back(index);
        if (noun.seenLower && length >= settings.mainMinLength && length <= settings.mainMaxLength &&
            noun.commonness >= settings.minMainCommonness)
            mains_.push_back(index);
    }
    std::stable_sort(mains_.begin(), mains_.end(),
                     [&](int a, int b) { return nouns[a].commonness > nouns[b].commonness; });
}

}  // namespace wordtools
