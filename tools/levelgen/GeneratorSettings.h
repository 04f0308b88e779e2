#pragma once

#include <array>
#include <cstddef>

namespace wordtools {

// The rules that make a level set, in one place so a run can be tuned and explained.
struct GeneratorSettings {
    int mainMinLength = 9;
    int mainMaxLength = 14;
    int targetMinLength = 3;
    int minTargets = 12;
    int maxTargets = 120;
    // The first levels of each set are a gentle start: an everyday main word and few targets.
    int gentleLevels = 30;
    int gentleMinTargets = 8;
    int gentleMaxTargets = 20;
    int minLevelsPerSet = 600;
    // A level is dropped when more than this share of its targets are in a level already kept.
    double maxSharedTargets = 0.6;
    // At most this share of main words may be abstract -ние/-ость/-ство/-изм/-ция nouns.
    double maxAbstractMainShare = 0.1;
    // Targets must spread over at least this many lengths, none holding more than maxLengthShare.
    int minDistinctTargetLengths = 3;
    double maxLengthShare = 0.5;

    // Least commonness of a target by length (index = letters; 8 and more use the last):
    // obscure short words are the main quality problem, so short words need more evidence.
    std::array<double, 9> minTargetCommonness{0, 0, 0, 3.4, 3.0, 2.4, 2.0, 1.7, 1.5};
    // A short noun seen in many of its forms is a known word even when its score falls
    // short of the table above (сон, коса, тост): with this many forms seen, its
    // threshold is the lower one.
    int manyFormsSeen = 5;
    std::array<double, 9> minTargetCommonnessWithManyForms{0, 0, 0, 2.2, 2.1, 2.0, 1.9, 1.7, 1.5};
    double minMainCommonness = 0.5;

    // Difficulty: how much the target count, the targets' rarity, the main word's
    // rarity and its length weigh, each scaled to 0..1 over the levels.
    double difficultyTargetCount = 0.45;
    double difficultyRarity = 0.25;
    double difficultyMainRarity = 0.15;
    double difficultyMainLength = 0.15;

    double minTargetCommonnessFor(int length, int formsSeen) const {
        const auto& table = formsSeen >= manyFormsSeen ? minTargetCommonnessWithManyForms : minTargetCommonness;
        const auto last = static_cast<int>(table.size()) - 1;
        return table[static_cast<std::size_t>(length < last ? length : last)];
    }
};

}  // namespace wordtools
