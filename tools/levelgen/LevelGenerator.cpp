/*
 * Runs the pipeline from word sources to two sets of levels. read() loads the dictionary, corpus
 * and hand lists into one Lexicon, whose nouns vector is what the int indices in the pool and the
 * candidates point into. generate() builds candidates, thins, scores and splits them, and turns
 * the indices into text before reporting. measure() shares read() and report() but takes its
 * levels from files, and run() is generate() followed by writing the files. Failures travel as
 * exceptions, so a throw at one stage skips the stages after it.
 */
#include "LevelGenerator.h"

#include "AffixTable.h"
#include "Blocklist.h"
#include "CommonnessModel.h"
#include "CorpusWords.h"
#include "CoverageReport.h"
#include "DifficultyCurve.h"
#include "HunspellDictionary.h"
#include "LevelBuilder.h"
#include "LevelFile.h"
#include "LevelSelector.h"
#include "NounLexicon.h"
#include "WordListFile.h"
#include "WordPool.h"
#include "text/RussianLetters.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace wordtools {

namespace {

// Every entry must name a noun lemma of the dictionary: a typo, a plural or an
// adjective would otherwise stay in the list unnoticed.
std::unordered_set<std::string> nounSet(const std::string& path, const std::vector<WordListFile::Entry>& entries,
                                        const std::vector<Noun>& nouns) {
    std::unordered_set<std::string> lemmas;
    for (const Noun& noun : nouns) lemmas.insert(noun.text);
    std::unordered_set<std::string> words;
    for (const auto& entry : entries) {
        const std::string where = path + ":" + std::to_string(entry.line) + ": ";
        if (!text::RussianLetters::IsFoldedWord(*text::Utf8::Decode(entry.text)))
            throw std::runtime_error(where + "not a Russian word: " + entry.text);
        // Entries are compared with the folded text of the lemmas, so a list has to spell its
        // words folded. The check above comes first to give a badly spelled entry its own message.
        if (!lemmas.count(entry.text))
            throw std::runtime_error(where + "not a noun lemma in the dictionary: " + entry.text);
        words.insert(entry.text);
    }
    return words;
}

// Words are shown short ones first, then in alphabetical order.
std::vector<std::string> wordsInShownOrder(std::vector<int> order, const std::vector<Noun>& nouns) {
    // Length is taken from the UTF-32 word, one unit a letter; the UTF-8 text spends two bytes on
    // a Cyrillic letter. Equal lengths fall back to code point order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (nouns[a].word.size() != nouns[b].word.size()) return nouns[a].word.size() < nouns[b].word.size();
        return nouns[a].word < nouns[b].word;
    });
    std::vector<std::string> words;
    for (int noun : order) words.push_back(nouns[noun].text);
    return words;
}

// Replaces noun indices with their text, so the levels no longer depend on the nouns vector. The
// order of the candidates is kept; the words inside each one are sorted anew.
std::vector<Level> toLevels(const std::vector<CandidateLevel>& candidates, const std::vector<Noun>& nouns) {
    std::vector<Level> levels;
    for (const auto& candidate : candidates)
        levels.push_back({nouns[candidate.main].text, wordsInShownOrder(candidate.targets, nouns),
                          wordsInShownOrder(candidate.extras, nouns)});
    return levels;
}

void writeScores(const std::string& path, const std::vector<Noun>& nouns, const WordPool& pool) {
    // The pool lists nouns by index; one flag per noun turns those lists into direct lookups while
    // the rows are written in lexicon order.
    std::vector<bool> target(nouns.size()), main(nouns.size());
    for (int i : pool.targets()) target[static_cast<size_t>(i)] = true;
    for (int i : pool.mains()) main[static_cast<size_t>(i)] = true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot create");
    out << "# noun\tcommonness\tforms seen in lower case\tT: may be a target, M: may be a main word\n";
    for (size_t i = 0; i < nouns.size(); ++i) {
        char score[32];
        std::snprintf(score, sizeof score, "%.3f", nouns[i].commonness);
        out << nouns[i].text << '\t' << score << '\t' << nouns[i].formsSeenLower() << '\t' << (target[i] ? "T" : "")
            << (main[i] ? "M" : "") << '\n';
    }
    if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace

// The dictionary, the corpus and the hand lists, read and scored: what both making
// and measuring a set start from.
struct LevelGenerator::Lexicon {
    Blocklist blocklist;
    Blocklist heldOut;
    std::unordered_set<std::string> notRequired;
    std::unordered_set<std::string> everyday;
    // The pool holds indices into this vector, so it must not be reordered or shortened once the
    // pool exists.
    std::vector<Noun> nouns;
    std::unique_ptr<WordPool> pool;

    // The order here differs from the declarations above: everyday comes before notRequired. Both
    // are the same type, as are the two blocklists, so a swapped pair would still compile.
    WordPool::Lists lists() const { return {blocklist, heldOut, everyday, notRequired}; }
};

// The order of the steps matters: the listed nouns feed the classifier, the classifier shapes the
// lexicon, and the hand lists can be checked against lemmas only after that.
std::unique_ptr<LevelGenerator::Lexicon> LevelGenerator::read(const Inputs& inputs, const GeneratorSettings& settings,
                                                              Progress& progress) {
    progress.begin("reading " + inputs.dictionary);
    const auto entries = HunspellDictionary::load(inputs.dictionary);
    const auto affixes = AffixTable::load(inputs.affixes);
    progress.done(std::to_string(entries.size()) + " entries, " + std::to_string(affixes.ruleCount()) +
                  " suffix rules");
    progress.begin("reading " + inputs.corpus);
    const auto corpus = CorpusWords::load(inputs.corpus);
    progress.done(std::to_string(corpus.size()) + " word forms");
    auto lexicon = std::make_unique<Lexicon>();
    lexicon->blocklist = Blocklist::load(inputs.blocklist);
    lexicon->heldOut = Blocklist::load(inputs.heldOut);
    const auto listedEntries = WordListFile::read(inputs.listedNouns);
    std::unordered_set<std::u32string> listed;
    for (const auto& entry : listedEntries) listed.insert(*text::Utf8::Decode(entry.text));
    // The set is moved away here, which is why the later check of this list works from
    // listedEntries.
    const NounClassifier classifier(std::move(listed));
    const auto everydayEntries = WordListFile::read(inputs.everydayNouns);
    const auto notRequiredEntries = WordListFile::read(inputs.notRequired);

    lexicon->nouns = NounLexicon::build(entries, affixes, classifier, corpus, progress);
    // Called for its check alone, the returned set being dropped: a listed noun that did not
    // become a lemma stops the run.
    nounSet(inputs.listedNouns, listedEntries, lexicon->nouns);
    lexicon->everyday = nounSet(inputs.everydayNouns, everydayEntries, lexicon->nouns);
    lexicon->notRequired = nounSet(inputs.notRequired, notRequiredEntries, lexicon->nouns);
    // The model writes commonness into the nouns in place, so it has to run before the pool is
    // built from them.
    CommonnessModel::fit(lexicon->nouns, NounLexicon::itemCount(affixes), progress);
    lexicon->pool = std::make_unique<WordPool>(lexicon->nouns, lexicon->lists(), settings);
    return lexicon;
}

// Without a report stream it returns before any coverage is measured. The two sets are joined
// first, so the goals and the most missed nouns are judged over both together.
void LevelGenerator::report(const Lexicon& lexicon, const Result& result, const Outputs& outputs,
                            const GeneratorSettings& settings) {
    if (!outputs.report) return;
    const WordPool::Lists lists = lexicon.lists();
    const CoverageReport coverage(lexicon.nouns, *lexicon.pool, lists, settings);
    std::vector<Level> all = result.android;
    all.insert(all.end(), result.ios.begin(), result.ios.end());
    CoverageReport::printGoals(coverage.measure(all), *outputs.report);
    if (outputs.mostMissed > 0) coverage.printMostMissed(all, outputs.mostMissed, *outputs.report);
}

LevelGenerator::Result LevelGenerator::generate(const Inputs& inputs, const Outputs& outputs,
                                                const GeneratorSettings& settings, Progress& progress) {
    const auto lexicon = read(inputs, settings, progress);
    const auto& nouns = lexicon->nouns;
    const WordPool& pool = *lexicon->pool;
    if (!outputs.scores.empty()) writeScores(outputs.scores, nouns, pool);
    const auto candidates = LevelBuilder(nouns, pool, settings).build(progress);
    auto kept = LevelSelector(nouns, settings).select(candidates, progress);
    // Scores are set on the kept levels in place, and split() then consumes the vector; kept must
    // not be used after that.
    DifficultyCurve(nouns, pool.targets(), pool.mains(), settings).score(kept);
    auto [android, ios] = DifficultyCurve::split(std::move(kept), settings);
    // run() writes the level files only after generate() returns, so throwing here leaves both as
    // they were.
    if (static_cast<int>(ios.size()) < settings.minLevelsPerSet)
        throw std::runtime_error("only " + std::to_string(android.size() + ios.size()) + " levels; each set needs " +
                                 std::to_string(settings.minLevelsPerSet));
    Result result{toLevels(android, nouns), toLevels(ios, nouns)};
    report(*lexicon, result, outputs, settings);
    return result;
}

// The android and ios paths are inputs here. The lexicon is still read and scored in full, so
// existing levels are measured against the current word lists and settings.
LevelGenerator::Result LevelGenerator::measure(const Inputs& inputs, const Outputs& outputs,
                                               const GeneratorSettings& settings, Progress& progress) {
    const auto lexicon = read(inputs, settings, progress);
    Result result{LevelFile::read(outputs.android), LevelFile::read(outputs.ios)};
    report(*lexicon, result, outputs, settings);
    return result;
}

LevelGenerator::Result LevelGenerator::run(const Inputs& inputs, const Outputs& outputs,
                                           const GeneratorSettings& settings, Progress& progress) {
    Result result = generate(inputs, outputs, settings, progress);
    // Both sets go through a single call, which is what lets the run promise both files or
    // neither.
    LevelFile::writeAll({{outputs.android, result.android}, {outputs.ios, result.ios}});
    return result;
}

}  // namespace wordtools
