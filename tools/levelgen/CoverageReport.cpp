/*
 * Measures finished levels against the nouns their main words could yield. Both the figures and
 * the list of missed nouns work the same way: choose candidate nouns, build one finder over them,
 * then for each level compare what the finder returns with the level's own targets and extras. The
 * goals are judged from the figures alone, while the missed list adds a reason drawn from the word
 * lists, the pool and the noun's score.
 */
#include "CoverageReport.h"

#include "LetterBag.h"
#include "SubAnagramFinder.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace wordtools {

namespace {

// Shares of the everyday nouns formable over all levels together, not level by level. The goal
// texts in printGoals repeat these numbers and must change with them.
constexpr double everydayShownGoal = 0.90;
constexpr double everydayTargetGoal = 0.75;

// Sets, because each formable noun is looked up by its text.
struct LevelWords {
    std::set<std::string> targets;
    std::set<std::string> extras;
};

LevelWords wordsOf(const Level& level) {
    return {{level.targets.begin(), level.targets.end()}, {level.extras.begin(), level.extras.end()}};
}

std::string percent(int part, int whole) {
    char text[32];
    // A zero total prints as 0.0 % instead of dividing by zero.
    std::snprintf(text, sizeof text, "%.1f %%", whole == 0 ? 0.0 : 100.0 * part / whole);
    return text;
}

// The nouns of `candidates` that fit in the main word, the main word itself left out.
std::vector<int> formable(const std::vector<Noun>& nouns, const std::vector<int>& candidates,
                          const SubAnagramFinder& finder, const std::string& main) {
    std::vector<int> found;
    // A main word that gives no letter bag yields no nouns, so its level adds nothing to the
    // formable count.
    const auto letters = LetterBag::ofUtf8(main);
    if (!letters) return found;
    for (int hit : finder.find(*letters)) {
        // The finder answers with positions in the list it was built over, so `candidates` must be
        // that same list. With candidates {4, 9, 17}, hit 1 is noun 9.
        const int noun = candidates[static_cast<size_t>(hit)];
        if (nouns[static_cast<size_t>(noun)].text != main) found.push_back(noun);
    }
    return found;
}

}  // namespace

// Only references are kept, so the nouns, pool, lists and settings must outlive the report.
CoverageReport::CoverageReport(const std::vector<Noun>& nouns, const WordPool& pool, const WordPool::Lists& lists,
                               const GeneratorSettings& settings)
    : nouns_(nouns), pool_(pool), lists_(lists), settings_(settings) {
    for (size_t i = 0; i < nouns.size(); ++i) byText_.emplace(nouns[i].text, static_cast<int>(i));
}

CoverageReport::Figures CoverageReport::measure(const std::vector<Level>& levels) const {
    std::vector<int> everyday;
    for (size_t i = 0; i < nouns_.size(); ++i)
        if (pool_.isEveryday(static_cast<int>(i))) everyday.push_back(static_cast<int>(i));
    // Built once for the whole set, since the everyday nouns do not depend on the level.
    const SubAnagramFinder finder = SubAnagramFinder::over(nouns_, everyday);

    Figures figures;
    figures.levels = static_cast<int>(levels.size());
    std::vector<int> refused;
    for (const Level& level : levels) {
        const LevelWords words = wordsOf(level);
        int missing = 0;
        for (int noun : formable(nouns_, everyday, finder, level.main)) {
            const std::string& text = nouns_[static_cast<size_t>(noun)].text;
            // Counted per level: a noun that fits in five levels adds five here.
            ++figures.everydayFormable;
            // Targets are tested first, so a word listed both ways counts once, as a target.
            if (words.targets.count(text))
                ++figures.everydayTargets;
            else if (words.extras.count(text))
                ++figures.everydayExtras;
            else
                ++missing;
        }
        // Added even when it is 0, so complete levels pull the median down.
        refused.push_back(missing);
        auto keptOut = [&](const std::string& word) {
            // A word on both lists still counts as one, but it counts again wherever it recurs.
            return lists_.heldOut.blocks(word) || lists_.blocklist.blocks(word);
        };
        figures.heldOutWords += keptOut(level.main) ? 1 : 0;
        for (const auto& word : level.targets) figures.heldOutWords += keptOut(word) ? 1 : 0;
        for (const auto& word : level.extras) figures.heldOutWords += keptOut(word) ? 1 : 0;
    }
    if (!refused.empty()) {
        // Only the middle element is needed, so a full sort is avoided. For an even number this
        // takes the upper middle: 1, 2, 3, 4 gives 3.
        std::nth_element(refused.begin(), refused.begin() + static_cast<long>(refused.size() / 2), refused.end());
        figures.medianRefused = refused[refused.size() / 2];
    }
    return figures;
}

bool CoverageReport::printGoals(const Figures& f, std::ostream& out) {
    const int shown = f.everydayTargets + f.everydayExtras;
    // Compares counts, not the rounded percentage: 8996 of 10000 prints as 90.0 % and is still
    // MISSED. With nothing formable, both share goals count as met.
    const bool shownMet = shown >= everydayShownGoal * f.everydayFormable;
    const bool targetMet = f.everydayTargets >= everydayTargetGoal * f.everydayFormable;
    const bool heldOutMet = f.heldOutWords == 0;
    auto mark = [](bool met) { return met ? "ok" : "MISSED"; };
    out << "levels: " << f.levels << "; everyday nouns a player can form: " << f.everydayFormable
        << " (median refused per level: " << f.medianRefused << ")\n";
    out << "  targets or extra words: " << percent(shown, f.everydayFormable) << " (goal >= 90 %) " << mark(shownMet)
        << "\n";
    out << "  targets: " << percent(f.everydayTargets, f.everydayFormable) << " (goal >= 75 %) " << mark(targetMet)
        << "\n";
    out << "  held-out or blocked words in the levels: " << f.heldOutWords << " (goal 0) " << mark(heldOutMet) << "\n";
    return shownMet && targetMet && heldOutMet;
}

// The first reason that holds is given, so the order matters: the hand-kept lists come before the
// pool and the corpus evidence.
std::string CoverageReport::whyNotTarget(int index) const {
    const Noun& noun = nouns_[static_cast<size_t>(index)];
    if (lists_.blocklist.blocks(noun.text)) return "blocklist";
    if (lists_.heldOut.blocks(noun.text)) return "held out";
    if (lists_.notRequired.count(noun.text)) return "not required (extra word)";
    // The noun is good enough to be asked for; the levels being counted just did not take it.
    if (pool_.isTarget(index)) return "a target elsewhere";
    if (!noun.seenLower) return "not seen in lower case in the corpus";
    char text[96];
    const int forms = noun.formsSeenLower();
    // The threshold depends on length and forms seen. With default settings, a three-letter noun
    // is held to 3.40 with four forms and to 2.20 with five.
    std::snprintf(text, sizeof text, "score %.2f < %.2f (%d forms seen)", noun.commonness,
                  settings_.minTargetCommonnessFor(static_cast<int>(noun.word.size()), forms), forms);
    return text;
}

void CoverageReport::printMostMissed(const std::vector<Level>& levels, int count, std::ostream& out) const {
    std::vector<int> candidates;
    for (size_t i = 0; i < nouns_.size(); ++i)
        if (static_cast<int>(nouns_[i].word.size()) >= settings_.targetMinLength)
            candidates.push_back(static_cast<int>(i));
    const SubAnagramFinder finder = SubAnagramFinder::over(nouns_, candidates);
    // Both are indexed by noun, not by position in `candidates`. A noun counted in `extra` is also
    // counted in `fits`, so the third column never exceeds the second.
    std::vector<int> fits(nouns_.size()), extra(nouns_.size());
    for (const Level& level : levels) {
        const LevelWords words = wordsOf(level);
        for (int noun : formable(nouns_, candidates, finder, level.main)) {
            const std::string& text = nouns_[static_cast<size_t>(noun)].text;
            if (words.targets.count(text)) continue;
            ++fits[static_cast<size_t>(noun)];
            extra[static_cast<size_t>(noun)] += words.extras.count(text) ? 1 : 0;
        }
    }
    // Nouns never seen in lower case are left out unless they are everyday ones.
    std::vector<int> order;
    for (int noun : candidates)
        if (fits[static_cast<size_t>(noun)] > 0 &&
            (nouns_[static_cast<size_t>(noun)].seenLower || pool_.isEveryday(noun)))
            order.push_back(noun);
    // Stable, so nouns with equal counts keep their order in the noun list and the output is
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return fits[static_cast<size_t>(a)] > fits[static_cast<size_t>(b)]; });
    out << "# noun\tlevels it fits without being a target\tof them as an extra word\twhy not a target\n";
    // A count of zero or less prints just the heading.
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < count; ++i) {
        const int noun = order[i];
        out << nouns_[static_cast<size_t>(noun)].text << '\t' << fits[static_cast<size_t>(noun)] << '\t'
            << extra[static_cast<size_t>(noun)] << '\t' << whyNotTarget(noun) << '\n';
    }
}

}  // namespace wordtools
