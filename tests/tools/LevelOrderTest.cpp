/*
 * Pins the order in which candidate levels are dealt into the two sets, and which main words count
 * as abstract. The split test builds levels by hand with level(), runs them through
 * DifficultyCurve::split and reduces each set to its main words with mainsOf, so both membership
 * and order are compared.
 */
#include "DifficultyCurve.h"
#include "LevelSelector.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wordtools;

namespace {

CandidateLevel level(int main, int targets, bool gentle, double difficulty) {
    CandidateLevel out;
    out.main = main;
    // Only the number of targets matters here; ids from 100 up stay clear of the main ids 1 to 6.
    for (int i = 0; i < targets; ++i) out.targets.push_back(100 + i);
    out.gentle = gentle;
    out.difficulty = difficulty;
    return out;
}

std::vector<int> mainsOf(const std::vector<CandidateLevel>& levels) {
    std::vector<int> mains;
    for (const auto& level : levels) mains.push_back(level.main);
    return mains;
}

// Each set opens with its gentle levels, even when harder levels sort before them;
// a small level that did not make the opening is dropped.
TEST(DifficultyCurve, EachSetOpensWithGentleLevelsAndSmallLevelsStayThere) {
    GeneratorSettings settings;
    settings.gentleLevels = 1;
    settings.minTargets = 12;
    const std::vector<CandidateLevel> levels = {
        level(1, 30, false, 0.1), level(2, 10, true, 0.2),  level(3, 9, true, 0.3),
        level(4, 9, true, 0.4),   level(5, 40, false, 0.5), level(6, 50, false, 0.6),
    };
    // With one gentle opener per set, 2 opens android and 3 opens ios. Level 4 is left over with 9
    // targets, under the minimum of 12, so it appears in neither.
    const auto [android, ios] = DifficultyCurve::split(levels, settings);
    EXPECT_EQ(mainsOf(android), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(mainsOf(ios), (std::vector<int>{3, 1}));

    settings.gentleLevels = 2;
    EXPECT_THROW(DifficultyCurve::split({level(1, 10, true, 0), level(2, 30, false, 0)}, settings), std::runtime_error);
}

TEST(LevelSelector, AbstractMainWordsByTheirEndings) {
    for (const auto* word : {U"уравнение", U"сложность", U"государство", U"организм", U"революция"})
        EXPECT_TRUE(LevelSelector::isAbstract(word));
    for (const auto* word : {U"грамматика", U"холодильник", U"инструмент"})
        EXPECT_FALSE(LevelSelector::isAbstract(word));
}

}  // namespace
