/*
 * Turns each main word into at most one candidate level. Two finders, one over the target nouns
 * and one over the extras, are built once and queried per main word. The targets found decide by
 * their number and spread of lengths whether the word survives, and the extras are searched for
 * survivors alone.
 */
#include "LevelBuilder.h"

#include "SubAnagramFinder.h"

#include <map>

namespace wordtools {

std::vector<CandidateLevel> LevelBuilder::build(Progress& progress) const {
    const SubAnagramFinder targetFinder = SubAnagramFinder::over(nouns_, pool_.targets());
    const SubAnagramFinder extraFinder = SubAnagramFinder::over(nouns_, pool_.extras());

    progress.begin("finding targets of main words");
    std::vector<CandidateLevel> levels;
    const auto& mains = pool_.mains();
    for (size_t m = 0; m < mains.size(); ++m) {
        progress.step(m + 1, mains.size());
        const LetterBag letters = *LetterBag::of(nouns_[mains[m]].word);
        CandidateLevel level{mains[m], {}, {}, 0, false};
        for (int found : targetFinder.find(letters)) {
            // The finder answers with positions in the list it was built over, so a hit is mapped
            // back to an index into nouns_.
            const int target = pool_.targets()[static_cast<size_t>(found)];
            if (target != level.main) level.targets.push_back(target);
        }
        const auto count = static_cast<int>(level.targets.size());
        level.gentle =
            pool_.isNamed(level.main) && count >= settings_.gentleMinTargets && count <= settings_.gentleMaxTargets;
        // Being gentle lifts the minTargets floor, but maxTargets and the spread of lengths still
        // apply.
        if (!(level.gentle || count >= settings_.minTargets) || count > settings_.maxTargets ||
            !spreadsOverLengths(level.targets))
            continue;
        for (int found : extraFinder.find(letters)) {
            const int extra = pool_.extras()[static_cast<size_t>(found)];
            if (extra != level.main && !pool_.isTarget(extra)) level.extras.push_back(extra);
        }
        levels.push_back(std::move(level));
    }
    progress.done(std::to_string(levels.size()) + " of " + std::to_string(mains.size()) + " main words make a level");
    return levels;
}

bool LevelBuilder::spreadsOverLengths(const std::vector<int>& targets) const {
    std::map<size_t, int> byLength;
    for (int target : targets) ++byLength[nouns_[target].word.size()];
    int largest = 0;
    for (const auto& [length, count] : byLength) largest = std::max(largest, count);
    // With a maxLengthShare of 0.5 and ten targets, five words of one length pass and six fail.
    return static_cast<int>(byLength.size()) >= settings_.minDistinctTargetLengths &&
           largest <= settings_.maxLengthShare * static_cast<double>(targets.size());
}

}  // namespace wordtools
