// Level generation benchmarks (a plain program; prints, asserts nothing):
//  1. the whole sub-anagram job for 100 main words over the whole noun list, side
//     by side with Debian's `an` and `wordplay` doing the same job as a user runs
//     them (one run per word, each reading its word list), with the ratios; ours
//     counts reading the dictionary, affixes and lists and building the nouns;
//  2. the whole generation run, without writing the sets.
// Needs hunspell-ru, tesseract-ocr(-rus), an and wordplay (scripts/install-deps).
#include "AffixTable.h"
#include "CorpusWords.h"
#include "HunspellDictionary.h"
#include "LetterBag.h"
#include "LevelGenerator.h"
#include "NounLexicon.h"
#include "SubAnagramFinder.h"
#include "text/Utf8.h"
#include "WordListFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

using namespace wordtools;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A path stem without extension: callers append .dic or .aff, so both files must sit side by side
// under the same name.
const std::string dictionary = "/usr/share/hunspell/ru_RU";
const std::string lists = WORDGAME_WORDLISTS_DIR;

// Reads a monotonic wall clock, so time spent waiting for child processes counts too; CPU time
// would leave out most of what the other two tools do.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first folder that holds the program wins, /usr/games/ before /usr/bin/. The full path is
// returned, so the command does not depend on PATH. A missing tool throws, and main turns that
// into exit status 1.
std::string tool(const std::string& name) {
    for (const char* dir : {"/usr/games/", "/usr/bin/"})
        if (fs::exists(dir + name)) return dir + name;
    throw std::runtime_error(name + " is not installed (scripts/install-deps)");
}

// Runs the command through the shell and returns once its output has ended. Only text closed by a
// newline becomes an entry, and an empty line becomes an empty string. Arguments are not quoted
// here, so callers must pass words and paths that the shell reads as they stand.
std::vector<std::string> runLines(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::vector<std::string> lines;
    std::string line;
    // c stays an int until EOF is ruled out: as a char, the byte 0xFF could be mistaken for the
    // end of output.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    pclose(pipe);
    return lines;
}

// Works in two steps joined by &&: the first unpacks the model into files whose names start with
// the prefix, the second turns the unpacked word graph into plain text with the help of the
// character set beside it. Everything lands in the work folder, which main removes, so the
// returned path is good only until then.
std::string extractCorpus(const fs::path& work) {
    const std::string model = "/usr/share/tesseract-ocr/5/tessdata/rus.traineddata";
    // The trailing dot is part of the prefix: the component names are appended directly, giving
    // rus.lstm-unicharset and rus.lstm-word-dawg.
    const std::string prefix = (work / "rus.").string();
    const std::string words = (work / "words.txt").string();
    const std::string command = "combine_tessdata -u " + model + " " + prefix + " >/dev/null 2>&1 && dawg2wordlist " +
                                prefix + "lstm-unicharset " + prefix + "lstm-word-dawg " + words + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot extract the tesseract word list");
    return words;
}

// `an` strips diacritics, so й would read as и: spell й as a Latin j for it.
std::string forAn(std::u32string word) {
    for (char32_t& c : word)
        if (c == U'й') c = U'j';
    return text::Utf8::Encode(word);
}

// wordplay knows A-Z only: collapse the 32 letters onto 26 (its hits are then a
// superset) and filter them exactly afterwards.
std::string forWordplay(const std::u32string& word) {
    std::string out;
    // Indices from 26 up wrap round to the start: index 27 gives 27 % 26 = 1, the letter b, the
    // same as index 1. Letters that share a code are told apart later by comparing letter bags.
    for (char32_t c : word) out += static_cast<char>('a' + text::RussianLetters::Index(c) % 26);
    return out;
}

// Changes ASCII a to z only, which is all that forWordplay produces. The result is the key under
// which wordplay's output lines are looked up.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

// One tool's result. The hit counts are meant to be compared across tools, so each function
// applies the same rules: three letters or more, and the main word itself left out.
struct Timing {
    double seconds = 0;
    size_t hits = 0;
};

// `loading`: the seconds it took to read the lists and build the nouns.
Timing ours(const std::vector<Noun>& nouns, const std::vector<int>& mains, double loading) {
    const auto start = Clock::now();
    std::vector<LetterBag> bags;
    // Bag i belongs to noun i. The finder's results are used as indices into nouns below, so no
    // noun may be skipped or reordered here.
    for (const auto& noun : nouns) bags.push_back(*LetterBag::of(noun.word));
    const SubAnagramFinder finder(std::move(bags));
    Timing timing;
    for (int main : mains)
        for (int found : finder.find(*LetterBag::of(nouns[main].word)))
            timing.hits += nouns[found].word.size() >= 3 && found != main ? 1 : 0;
    // Loading happened before this function was called, so it is added here; the other tools read
    // their lists inside their own timed loops.
    timing.seconds = loading + secondsSince(start);
    return timing;
}

Timing an(const std::vector<Noun>& nouns, const std::vector<int>& mains, const fs::path& work) {
    const std::string dict = (work / "an.dict").string();
    std::ofstream out(dict);
    for (const auto& noun : nouns) out << forAn(noun.word) << '\n';
    // Closing flushes the list to disk before the first child process opens it. The file is also
    // written before the clock starts, so preparing it is not charged to the tool.
    out.close();
    const std::string program = tool("an");
    Timing timing;
    const auto start = Clock::now();
    for (int main : mains) {
        // The main word gets the same respelling as the dictionary, so the comparison below can
        // recognise it among the hits and leave it out.
        const std::string word = forAn(nouns[main].word);
        for (const auto& hit : runLines(program + " -w -m 3 -d " + dict + " " + word))
            timing.hits += hit != word ? 1 : 0;
    }
    timing.seconds = secondsSince(start);
    return timing;
}

Timing wordplay(const std::vector<Noun>& nouns, const std::vector<int>& mains, const fs::path& work) {
    const std::string dict = (work / "wordplay.dict").string();
    std::map<std::string, std::vector<int>> byCollapsed;
    std::ofstream out(dict);
    for (size_t i = 0; i < nouns.size(); ++i) {
        // Groups the nouns by collapsed spelling, since several nouns can end up with the same
        // 26-letter form.
        auto& same = byCollapsed[upper(forWordplay(nouns[i].word))];
        // Each collapsed spelling is written once, on its first noun; later nouns only join the
        // group. One line of output therefore stands for the whole group, and a repeated line
        // would count the group twice.
        if (same.empty()) out << forWordplay(nouns[i].word) << '\n';
        same.push_back(static_cast<int>(i));
    }
    out.close();
    const std::string program = tool("wordplay");
    Timing timing;
    // The dictionary and the lookup map are ready by now, but the exact filtering of hits falls
    // inside the timed part.
    const auto start = Clock::now();
    for (int main : mains) {
        const auto letters = *LetterBag::of(nouns[main].word);
        for (const auto& hit : runLines(program + " " + forWordplay(nouns[main].word) + " -slxvn3 -f " + dict)) {
            const auto it = byCollapsed.find(hit);
            // Output that matches no collapsed noun is not a hit and is passed over.
            if (it == byCollapsed.end()) continue;
            // Expands the hit back to its nouns and keeps those whose real letters fit in the main
            // word. This removes matches that exist only because two letters share a code.
            for (int candidate : it->second)
                timing.hits += candidate != main && letters.contains(*LetterBag::of(nouns[candidate].word)) ? 1 : 0;
        }
    }
    timing.seconds = secondsSince(start);
    return timing;
}

// Takes words of 9 to 14 letters at even steps through the list, so the choice is the same on
// every run with the same nouns. With 1050 eligible words and a count of 100, k = 1 gives 1050 /
// 100 = 10 and k = 2 gives 2100 / 100 = 21; multiplying before dividing keeps the steps even.
std::vector<int> pickMains(const std::vector<Noun>& nouns, size_t count) {
    std::vector<int> eligible;
    for (size_t i = 0; i < nouns.size(); ++i)
        if (nouns[i].word.size() >= 9 && nouns[i].word.size() <= 14) eligible.push_back(static_cast<int>(i));
    std::vector<int> mains;
    for (size_t k = 0; k < count && k < eligible.size(); ++k) mains.push_back(eligible[k * eligible.size() / count]);
    return mains;
}

// The last column is this tool's time divided by the reference time: 6 s against 2 s prints 3.0x.
// A reference of zero prints 0.0 instead of dividing by it.
void print(const char* name, const Timing& timing, const Timing& reference) {
    std::printf("  %-9s %8.3f s  %7zu hits  %8.1fx our time\n", name, timing.seconds, timing.hits,
                reference.seconds > 0 ? timing.seconds / reference.seconds : 0.0);
}

void subAnagramSearch(const std::string& corpusPath, const fs::path& work) {
    // The clock starts before the first list is read, so everything up to the finished nouns
    // counts as loading. Extracting the corpus was done earlier by main and is not included.
    const auto loadingStart = Clock::now();
    std::unordered_set<std::u32string> listed;
    for (const auto& entry : WordListFile::read(lists + "/listed-nouns.txt")) listed.insert(*text::Utf8::Decode(entry.text));
    auto progress = Progress::silent();
    const auto nouns = NounLexicon::build(HunspellDictionary::load(dictionary + ".dic"),
                                          AffixTable::load(dictionary + ".aff"), NounClassifier(listed),
                                          CorpusWords::load(corpusPath), progress);
    const double loading = secondsSince(loadingStart);
    const auto mains = pickMains(nouns, 100);
    std::printf("sub-anagram job: %zu main words over %zu nouns (words of 3+ letters, main word excluded),\n"
                "  each tool reading its word lists (ours: %.2f s of it, the dictionary and nouns built)\n",
                mains.size(), nouns.size(), loading);
    // Must run first, because the other rows are printed as ratios to this timing.
    const Timing reference = ours(nouns, mains, loading);
    print("levelgen", reference, reference);
    print("an", an(nouns, mains, work), reference);
    print("wordplay", wordplay(nouns, mains, work), reference);
}

void wholeRun(const std::string& corpusPath) {
    // The fields are filled by position, so the order here must follow the declaration of Inputs;
    // swapping two paths would still compile.
    const LevelGenerator::Inputs inputs{dictionary + ".dic", dictionary + ".aff", corpusPath,
                                        lists + "/blocklist.txt", lists + "/held-out.txt",
                                        lists + "/listed-nouns.txt", lists + "/everyday-nouns.txt",
                                        lists + "/not-required.txt"};
    auto progress = Progress::silent();
    const auto start = Clock::now();
    const auto result = LevelGenerator::generate(inputs, LevelGenerator::Outputs{}, GeneratorSettings{}, progress);
    std::printf("whole generation run: %.2f s for %zu + %zu levels\n", secondsSince(start), result.android.size(),
                result.ios.size());
}

} // namespace

int main() {
    // The process id keeps two runs at the same time from sharing, and then deleting, one folder.
    const fs::path work = fs::temp_directory_path() / ("levelgen-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    int status = 0;
    try {
        const std::string corpus = extractCorpus(work);
        subAnagramSearch(corpus, work);
        wholeRun(corpus);
    } catch (const std::exception& error) {
        std::cerr << "levelgen_bench: " << error.what() << "\n";
        status = 1;
    }
    // Reached after success and after a caught exception alike, so the extracted corpus and the
    // dictionaries do not stay behind.
    fs::remove_all(work);
    return status;
}
