#pragma once

#include "CandidateLevel.h"
#include "GeneratorSettings.h"
#include "Noun.h"

#include <utility>
#include <vector>

namespace wordtools {

// Orders levels from easy to hard: more targets, rarer targets, rarer and longer main
// words come later. Each part is scaled to 0..1 over the levels being ordered.
class DifficultyCurve {
public:
    // A target's rarity is its rank by commonness among `targetPool`, a main word's
    // among `mainPool`.
    DifficultyCurve(const std::vector<Noun>& nouns, const std::vector<int>& targetPool,
                    const std::vector<int>& mainPool, const GeneratorSettings& settings);

    void score(std::vector<CandidateLevel>& levels) const;
    // Sorts by difficulty and deals the levels alternately into two sets, so both
    // climb the same curve; the first of each pair goes to each set in turn. Each set
    // opens with settings.gentleLevels gentle levels; throws when there are too few.
    static std::pair<std::vector<CandidateLevel>, std::vector<CandidateLevel>> split(std::vector<CandidateLevel> levels,
                                                                                     const GeneratorSettings& settings);

private:
    const std::vector<Noun>& nouns_;
    std::vector<double> targetRarity_;  // by noun index; 0 the most common target
    std::vector<double> mainRarity_;
    const GeneratorSettings& settings_;
};

}  // namespace wordtools
