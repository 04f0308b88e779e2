#include "LevelGenerator.h"

#include "AffixTable.h"
#include "Blocklist.h"
#include "CommonnessModel.h"
#include "CorpusWords.h"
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
#include <stdexcept>
#include <unordered_set>

namespace wordtools {

namespace {

std::unordered_set<std::string> readWordSet(const std::string& path) {
    std::unordered_set<std::string> words;
    for (const auto& entry : WordListFile::read(path)) words.insert(entry.text);
    return words;
}

std::unordered_set<std::u32string> readLetterSet(const std::string& path) {
    std::unordered_set<std::u32string> words;
    for (const auto& entry : WordListFile::read(path)) words.insert(*text::Utf8::Decode(entry.text));
    return words;
}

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
        if (!lemmas.count(entry.text))
            throw std::runtime_error(where + "not a noun lemma in the dictionary: " + entry.text);
        words.insert(entry.text);
    }
    return words;
}

// Targets are shown short ones first, then in alphabetical order.
std::vector<Level> toLevels(const std::vector<CandidateLevel>& candidates, const std::vector<Noun>& nouns) {
    std::vector<Level> levels;
    for (const auto& candidate : candidates) {
        std::vector<int> order = candidate.targets;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            if (nouns[a].word.size() != nouns[b].word.size()) return nouns[a].word.size() < nouns[b].word.size();
            return nouns[a].word < nouns[b].word;
        });
        Level level{nouns[candidate.main].text, {}, {}};
        for (int target : order) level.targets.push_back(nouns[target].text);
        levels.push_back(std::move(level));
    }
    return levels;
}

void writeScores(const std::string& path, const std::vector<Noun>& nouns, const WordPool& pool) {
    std::vector<bool> target(nouns.size()), main(nouns.size());
    for (int i : pool.targets()) target[static_cast<size_t>(i)] = true;
    for (int i : pool.mains()) main[static_cast<size_t>(i)] = true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot create");
    out << "# noun\tcommonness\tT: may be a target, M: may be a main word\n";
    for (size_t i = 0; i < nouns.size(); ++i) {
        char score[32];
        std::snprintf(score, sizeof score, "%.3f", nouns[i].commonness);
        out << nouns[i].text << '\t' << score << '\t' << (target[i] ? "T" : "") << (main[i] ? "M" : "") << '\n';
    }
    if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace

LevelGenerator::Result LevelGenerator::generate(const Inputs& inputs, const GeneratorSettings& settings,
                                                Progress& progress, const std::string& scoresPath) {
    progress.begin("reading " + inputs.dictionary);
    const auto entries = HunspellDictionary::load(inputs.dictionary);
    const auto affixes = AffixTable::load(inputs.affixes);
    progress.done(std::to_string(entries.size()) + " entries, " + std::to_string(affixes.ruleCount()) +
                  " suffix rules");
    progress.begin("reading " + inputs.corpus);
    const auto corpus = CorpusWords::load(inputs.corpus);
    progress.done(std::to_string(corpus.size()) + " word forms");
    const auto blocklist = Blocklist::load(inputs.blocklist);
    const auto heldOut = readWordSet(inputs.heldOut);
    const NounClassifier classifier(readLetterSet(inputs.unflaggedNouns));
    const auto everydayEntries = WordListFile::read(inputs.everydayNouns);

    auto nouns = NounLexicon::build(entries, affixes, classifier, corpus, progress);
    const auto everyday = nounSet(inputs.everydayNouns, everydayEntries, nouns);
    CommonnessModel::fit(nouns, NounLexicon::itemCount(affixes), progress);
    const WordPool pool(nouns, blocklist, heldOut, everyday, settings);
    if (!scoresPath.empty()) writeScores(scoresPath, nouns, pool);
    const auto candidates = LevelBuilder(nouns, pool, settings).build(progress);
    auto kept = LevelSelector(nouns, settings).select(candidates, progress);
    DifficultyCurve(nouns, pool.targets(), pool.mains(), settings).score(kept);
    auto [android, ios] = DifficultyCurve::split(std::move(kept));
    if (static_cast<int>(ios.size()) < settings.minLevelsPerSet)
        throw std::runtime_error("only " + std::to_string(android.size() + ios.size()) + " levels; each set needs " +
                                 std::to_string(settings.minLevelsPerSet));
    return {toLevels(android, nouns), toLevels(ios, nouns)};
}

LevelGenerator::Result LevelGenerator::run(const Inputs& inputs, const Outputs& outputs,
                                           const GeneratorSettings& settings, Progress& progress) {
    Result result = generate(inputs, settings, progress, outputs.scores);
    LevelFile::writeAll({{outputs.android, result.android}, {outputs.ios, result.ios}});
    return result;
}

}  // namespace wordtools
