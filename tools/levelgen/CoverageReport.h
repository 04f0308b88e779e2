#pragma once

#include "GeneratorSettings.h"
#include "Level.h"
#include "Noun.h"
#include "WordPool.h"

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace wordtools {

// What a player meets in a level set: of the everyday nouns they can form from a
// level's letters, how many the level takes as targets or as extra words, and the
// nouns that fit many levels and are never asked for, with the reason, so the hand
// lists can be reviewed. Works on written levels, so old sets can be measured too.
class CoverageReport {
public:
    struct Figures {
        int levels = 0;
        int everydayFormable = 0;  // over all levels
        int everydayTargets = 0;
        int everydayExtras = 0;
        int medianRefused = 0;  // everyday nouns a level neither asks for nor credits
        int heldOutWords = 0;   // words anywhere in the levels that the lists keep out
    };

    CoverageReport(const std::vector<Noun>& nouns, const WordPool& pool, const WordPool::Lists& lists,
                   const GeneratorSettings& settings);

    Figures measure(const std::vector<Level>& levels) const;
    // Nouns of 3 or more letters that fit the most levels without being their target.
    void printMostMissed(const std::vector<Level>& levels, int count, std::ostream& out) const;
    // The goals a set must meet, each with its figure and "ok" or "MISSED".
    static bool printGoals(const Figures& figures, std::ostream& out);

private:
    std::string whyNotTarget(int noun) const;

    const std::vector<Noun>& nouns_;
    const WordPool& pool_;
    const WordPool::Lists& lists_;
    const GeneratorSettings& settings_;
    std::unordered_map<std::string, int> byText_;
};

}  // namespace wordtools
