#include "LevelBuilder.h"

#include "SubAnagramFinder.h"

#include <map>

namespace wordtools {

std::vector<CandidateLevel> LevelBuilder::build(Progress& progress) const {
    std::vector<LetterBag> bags;
    for (int index : pool_.targets()) bags.push_back(*LetterBag::of(nouns_[index].word));
    const SubAnagramFinder finder(std::move(bags));

    progress.begin("finding targets of main words");
    std::vector<CandidateLevel> levels;
    const auto& mains = pool_.mains();
    for (size_t m = 0; m < mains.size(); ++m) {
        progress.step(m + 1, mains.size());
        CandidateLevel level{mains[m], {}, 0};
        for (int found : finder.find(*LetterBag::of(nouns_[mains[m]].word))) {
            const int target = pool_.targets()[static_cast<size_t>(found)];
            if (target != level.main) level.targets.push_back(target);
        }
        const auto count = static_cast<int>(level.targets.size());
        if (count >= settings_.minTargets && count <= settings_.maxTargets && spreadsOverLengths(level.targets))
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
    return static_cast<int>(byLength.size()) >= settings_.minDistinctTargetLengths &&
           largest <= settings_.maxLengthShare * static_cast<double>(targets.size());
}

}  // namespace wordtools
