#pragma once

#include "CandidateLevel.h"
#include "GeneratorSettings.h"
#include "Noun.h"
#include "Progress.h"
#include "WordPool.h"

#include <vector>

namespace wordtools {

// Makes one candidate level per main word: every target noun its letters spell,
// kept when the count and the spread of lengths make a good level.
class LevelBuilder {
public:
    LevelBuilder(const std::vector<Noun>& nouns, const WordPool& pool, const GeneratorSettings& settings)
        : nouns_(nouns), pool_(pool), settings_(settings) {}

    // In the order of pool.mains() (most common main word first).
    std::vector<CandidateLevel> build(Progress& progress) const;
    bool spreadsOverLengths(const std::vector<int>& targets) const;

private:
    const std::vector<Noun>& nouns_;
    const WordPool& pool_;
    const GeneratorSettings& settings_;
};

}  // namespace wordtools
