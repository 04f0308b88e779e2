/*
 * Thins the candidates in one greedy pass, from the fewest targets to the most. Each candidate is
 * compared with the levels kept so far, and a decision is final: a dropped level is not tried
 * again when the kept list grows.
 */
#include "LevelSelector.h"

#include <algorithm>

namespace wordtools {

// Walks both lists in step, which is why they must be ascending. For own {1,3,5,7} and other
// {3,7,9} two match, giving 0.5; swapped, the result is 2/3. An empty own gives 0.
double LevelSelector::sharedShare(const std::vector<int>& own, const std::vector<int>& other) {
    size_t shared = 0;
    for (auto i = own.begin(), j = other.begin(); i != own.end() && j != other.end();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return own.empty() ? 0.0 : static_cast<double>(shared) / static_cast<double>(own.size());
}

// The ending alone decides, whatever the meaning: станция ends in -ция and counts.
bool LevelSelector::isAbstract(const std::u32string& word) {
    const auto endsWith = [&](std::u32string_view tail) {
        return word.size() >= tail.size() && std::u32string_view(word).substr(word.size() - tail.size()) == tail;
    };
    for (const std::u32string_view tail : {U"ние", U"ость", U"ство", U"изм", U"ция"})
        if (endsWith(tail)) return true;
    return false;
}

std::vector<CandidateLevel> LevelSelector::select(const std::vector<CandidateLevel>& candidates,
                                                  Progress& progress) const {
    progress.begin("dropping near-duplicate levels");
    // Smaller levels first: a small level is most of a large one's targets far more
    // often than the other way round, so this order keeps the most distinct levels.
    std::vector<CandidateLevel> ordered = candidates;
    std::stable_sort(ordered.begin(), ordered.end(), [](const CandidateLevel& a, const CandidateLevel& b) {
        return a.targets.size() < b.targets.size();
    });
    std::vector<CandidateLevel> kept;
    size_t abstractKept = 0;
    for (size_t c = 0; c < ordered.size(); ++c) {
        progress.step(c + 1, ordered.size());
        const CandidateLevel& candidate = ordered[c];
        const bool abstract = isAbstract(nouns_[candidate.main].word);
        // The share is tested as if the candidate were already kept. With a limit of 0.25, the
        // first abstract level needs three kept before it: 1 > 0.25 * 3 fails it, 1 > 0.25 * 4
        // does not.
        if (abstract && static_cast<double>(abstractKept + 1) >
                            settings_.maxAbstractMainShare * static_cast<double>(kept.size() + 1))
            continue;
        const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const CandidateLevel& level) {
            return sharedShare(candidate.targets, level.targets) > settings_.maxSharedTargets;
        });
        if (duplicate) continue;
        kept.push_back(candidate);
        abstractKept += abstract ? 1 : 0;
    }
    progress.done(std::to_string(kept.size()) + " levels kept, " + std::to_string(abstractKept) +
                  " with abstract main words");
    return kept;
}

}  // namespace wordtools
