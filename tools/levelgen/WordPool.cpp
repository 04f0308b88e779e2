#include "WordPool.h"

#include <algorithm>

namespace wordtools {

WordPool::WordPool(const std::vector<Noun>& nouns, const Lists& lists, const GeneratorSettings& settings)
    : everyday_(nouns.size()), target_(nouns.size()), named_(nouns.size()) {
    for (size_t i = 0; i < nouns.size(); ++i) {
        const Noun& noun = nouns[i];
        const int length = static_cast<int>(noun.word.size());
        if (length < settings.targetMinLength) continue;
        if (lists.blocklist.blocks(noun.text)) continue;
        // The hand lists are the evidence for an everyday noun: the corpus may lack it
        // or share its forms with other words.
        const bool named = lists.everyday.count(noun.text) != 0 || (noun.seenLower && noun.listedWithoutForms);
        named_[i] = named;
        const int forms = noun.formsSeenLower();
        const bool attested = noun.seenLower && noun.commonness >= settings.minTargetCommonnessFor(length, forms);
        // Everyday, for the coverage figures: named by hand, or well attested in many
        // forms by the strict thresholds, whatever the looser target rules decide. A
        // held-out word may be everyday: the figures count it as refused.
        everyday_[i] = named || (noun.seenLower && forms >= settings.manyFormsSeen &&
                                 noun.commonness >= settings.minTargetCommonnessFor(length, 0));
        if (lists.heldOut.blocks(noun.text)) continue;
        const int index = static_cast<int>(i);
        const bool required = lists.notRequired.count(noun.text) == 0;
        if ((named || attested) && required) {
            targets_.push_back(index);
            target_[i] = true;
        }
        if (noun.seenLower || named) extras_.push_back(index);
        const bool attestedMain = noun.seenLower && noun.commonness >= settings.minMainCommonness;
        if (required && (named || attestedMain) && length >= settings.mainMinLength && length <= settings.mainMaxLength)
            mains_.push_back(index);
    }
    std::stable_sort(mains_.begin(), mains_.end(),
                     [&](int a, int b) { return nouns[a].commonness > nouns[b].commonness; });
}

}  // namespace wordtools
