/*
 * Gives levels a difficulty and deals them into two sets of similar climb. The constructor ranks
 * the target and main-word pools once, and scoring combines those ranks with target count and word
 * length. Splitting is static and reads only the stored difficulty, so the levels must be scored
 * first; otherwise they would fall into main-word order.
 */
#include "DifficultyCurve.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace wordtools {

namespace {

void scaleToUnit(std::vector<double>& values) {
    if (values.empty()) return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // Copied out before the loop, because both iterators point into the values it overwrites. 12,
    // 20 and 28 become 0, 0.5 and 1; when all values are equal they become 0, so that part does
    // not affect the order.
    const double lowest = *low;
    const double range = *high - *low;
    for (double& value : values) value = range > 0 ? (value - lowest) / range : 0.0;
}

// Noun indices follow word order, so ties fall back to the main word's spelling.
void sortByDifficulty(std::vector<CandidateLevel>& levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const CandidateLevel& a, const CandidateLevel& b) {
        if (a.difficulty != b.difficulty) return a.difficulty < b.difficulty;
        return a.main < b.main;
    });
}

// Rank by commonness within `pool`, 0 (most common) to 1, by noun index.
std::vector<double> rarityRanks(const std::vector<Noun>& nouns, const std::vector<int>& pool) {
    std::vector<int> byCommonness = pool;
    std::stable_sort(byCommonness.begin(), byCommonness.end(),
                     [&](int a, int b) { return nouns[a].commonness > nouns[b].commonness; });
    // Nouns outside the pool keep 1.0, the same as its rarest member.
    std::vector<double> rarity(nouns.size(), 1.0);
    // Five nouns rank 0, 0.25, 0.5, 0.75 and 1. A pool of one divides by 1 and gets 0.
    const double last = byCommonness.size() > 1 ? static_cast<double>(byCommonness.size() - 1) : 1.0;
    for (size_t rank = 0; rank < byCommonness.size(); ++rank)
        rarity[static_cast<size_t>(byCommonness[rank])] = static_cast<double>(rank) / last;
    return rarity;
}

}  // namespace

DifficultyCurve::DifficultyCurve(const std::vector<Noun>& nouns, const std::vector<int>& targetPool,
                                 const std::vector<int>& mainPool, const GeneratorSettings& settings)
    : nouns_(nouns),
      targetRarity_(rarityRanks(nouns, targetPool)),
      mainRarity_(rarityRanks(nouns, mainPool)),
      settings_(settings) {}

// The parts are relative to the levels passed in, so difficulties from separate calls cannot be
// compared.
void DifficultyCurve::score(std::vector<CandidateLevel>& levels) const {
    std::vector<double> count, rarity, mainRarity, length;
    for (const auto& level : levels) {
        count.push_back(static_cast<double>(level.targets.size()));
        double sum = 0;
        for (int target : level.targets) sum += targetRarity_[static_cast<size_t>(target)];
        // The mean, not the sum, so that a long target list does not count as rare merely by its
        // length.
        rarity.push_back(level.targets.empty() ? 0.0 : sum / static_cast<double>(level.targets.size()));
        mainRarity.push_back(mainRarity_[static_cast<size_t>(level.main)]);
        length.push_back(static_cast<double>(nouns_[level.main].word.size()));
    }
    scaleToUnit(count);
    scaleToUnit(rarity);
    scaleToUnit(mainRarity);
    scaleToUnit(length);
    // The default weights add up to 1, which keeps the difficulty within 0..1.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i].difficulty = settings_.difficultyTargetCount * count[i] + settings_.difficultyRarity * rarity[i] +
                               settings_.difficultyMainRarity * mainRarity[i] +
                               settings_.difficultyMainLength * length[i];
}

std::pair<std::vector<CandidateLevel>, std::vector<CandidateLevel>> DifficultyCurve::split(
    std::vector<CandidateLevel> levels, const GeneratorSettings& settings) {
    sortByDifficulty(levels);
    // The easiest gentle levels open both sets; a level with fewer targets than the
    // rest need is kept only there.
    const size_t gentleWanted = 2 * static_cast<size_t>(settings.gentleLevels);
    // Marks positions already taken, so the second pass does not add them again.
    std::vector<bool> opening(levels.size());
    std::vector<CandidateLevel> ordered;
    for (size_t i = 0; i < levels.size() && ordered.size() < gentleWanted; ++i)
        if (levels[i].gentle) {
            opening[i] = true;
            ordered.push_back(levels[i]);
        }
    if (ordered.size() < gentleWanted)
        throw std::runtime_error("only " + std::to_string(ordered.size()) + " levels fit for a gentle start; " +
                                 std::to_string(gentleWanted) + " needed");
    // Still in order of difficulty. Gentle levels left over from the opening are kept too if they
    // have enough targets.
    for (size_t i = 0; i < levels.size(); ++i)
        if (!opening[i] && static_cast<int>(levels[i].targets.size()) >= settings.minTargets)
            ordered.push_back(std::move(levels[i]));
    std::pair<std::vector<CandidateLevel>, std::vector<CandidateLevel>> sets;
    // The deal runs first, second, second, first, then repeats: positions 0, 3, 4 and 7 go to the
    // first set and 1, 2, 5 and 6 to the second. Always giving one set the easier of a pair would
    // make it easier overall. As each pair is shared out, the gentle opening divides evenly.
    for (size_t i = 0; i < ordered.size(); ++i) {
        const bool firstOfPair = i % 2 == 0;
        const bool evenPair = (i / 2) % 2 == 0;
        (firstOfPair == evenPair ? sets.first : sets.second).push_back(std::move(ordered[i]));
    }
    return sets;
}

}  // namespace wordtools
