#include "WordPool.h"

#include <algorithm>

WordPool::WordPool(const std::vector<Noun>& nouns, const Blocklist& blocklist,
                   const std::unordered_set<std::string>& heldOut, const GeneratorSettings& settings) {
    for (size_t i = 0; i < nouns.size(); ++i) {
        const Noun& noun = nouns[i];
        const int length = static_cast<int>(noun.word.size());
        if (!noun.seenLower || blocklist.blocks(noun.text) || heldOut.count(noun.text)) continue;
        const int index = static_cast<int>(i);
        if (length >= settings.targetMinLength && noun.commonness >= settings.minTargetCommonnessFor(length))
            targets_.push_back(index);
        if (length >= settings.mainMinLength && length <= settings.mainMaxLength &&
            noun.commonness >= settings.minMainCommonness)
            mains_.push_back(index);
    }
    std::stable_sort(mains_.begin(), mains_.end(),
                     [&](int a, int b) { return nouns[a].commonness > nouns[b].commonness; });
}
