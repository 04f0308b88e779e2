#pragma once

#include "CandidateLevel.h"
#include "GeneratorSettings.h"
#include "Noun.h"
#include "Progress.h"

#include <vector>

namespace wordtools {

// Keeps the levels that are distinct enough: drops a level most of whose targets are
// in a level already kept (программист after программа), and abstract -ние/-ость
// main words beyond their share. Candidates come most common main word first, and
// that order breaks ties.
class LevelSelector {
public:
    LevelSelector(const std::vector<Noun>& nouns, const GeneratorSettings& settings)
        : nouns_(nouns), settings_(settings) {}

    std::vector<CandidateLevel> select(const std::vector<CandidateLevel>& candidates, Progress& progress) const;

    // The share of `own` that `other` also has; both lists ascending.
    static double sharedShare(const std::vector<int>& own, const std::vector<int>& other);
    static bool isAbstract(const std::u32string& word);

private:
    const std::vector<Noun>& nouns_;
    const GeneratorSettings& settings_;
};

}  // namespace wordtools
