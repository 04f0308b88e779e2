/*
 * Checks level files line by line and collects every fault instead of stopping at the first.
 * checkFile hands the text to checkText, which numbers the lines and passes each to checkLine;
 * there a parsed level goes through the main word, the targets, their count and then the extras.
 * Targets must come before extras, because their set is what the extras are compared with. Faults
 * and main words seen accumulate in the checker across calls, and report() prints them in the
 * order found.
 */
#include "LevelChecker.h"

#include "LetterBag.h"
#include "text/LevelLine.h"
#include "text/RussianLetters.h"
#include "text/Utf8.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace wordtools {
namespace {

constexpr int minTargets = 12;
constexpr int maxTargets = 120;
// The first levels of a set are a gentle start.
constexpr int gentleLevels = 30;
// The gentle range replaces the normal one rather than narrowing it: 8 targets are enough here,
// and more than 20 are too many.
constexpr int gentleMinTargets = 8;
constexpr int gentleMaxTargets = 20;
// Two separate minimums, so the fault can tell a one-letter word from a two-letter one.
constexpr size_t gameMinLetters = 2;
constexpr size_t ownMinLetters = 3;

// Why a word is not made of the folded lower-case letters the game's buttons show.
std::optional<std::string> letterFault(const std::u32string& word) {
    // Reports the first bad character only. ё is tested before Index, which would accept it, and
    // capitals before Index, which would call them not Russian.
    for (char32_t c : word) {
        if (c == U'ё') return "has ё (fold it to е)";
        if (text::RussianLetters::IsUpper(c)) return "is not in lower case";
        if (text::RussianLetters::Index(c) < 0) return "has a character that is not a Russian letter";
    }
    return std::nullopt;
}

}  // namespace

void LevelChecker::fault(const std::string& file, int line, std::string reason) {
    faults_.push_back({file, line, std::move(reason)});
}

void LevelChecker::checkFile(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file, so a carriage return at a line end is
    // not hidden from the checks.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fault(path, 0, "cannot read the file");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    checkText(path, text.str());
}

void LevelChecker::checkText(const std::string& file, std::string_view text) {
    if (text.empty()) {
        fault(file, 0, "no levels");
        return;
    }
    int line = 1;
    // A final newline does not create an extra line: "a\nb\n" has two. A second newline at the end
    // does, and is reported as an empty line.
    for (size_t start = 0; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        checkLine(file, line, text.substr(start, end - start));
        start = end + 1;
    }
}

void LevelChecker::checkLine(const std::string& file, int line, std::string_view text) {
    if (text.empty()) return fault(file, line, "empty line");
    text::LevelLine level;
    try {
        level = text::LevelLine::Parse(text);
    } catch (const std::runtime_error& error) {
        // A line that cannot be parsed gets this one fault, and none of the word checks run on it.
        return fault(file, line, error.what());
    }
    checkMain(file, line, level.main);
    const Field targets{"target", "targets", level.targets};
    const std::set<std::string> targetWords = checkWords(file, line, level.main, targets, {});
    // The set holds distinct words, so a target listed twice counts once towards the range.
    checkTargetCount(file, line, static_cast<int>(targetWords.size()));
    // checkWords reads the first and last character of its field, so it must not be given an empty
    // one. Parse already guarantees that for targets.
    if (!level.extras.empty())
        checkWords(file, line, level.main, {"extra word", "extra words", level.extras}, targetWords);
}

void LevelChecker::checkMain(const std::string& file, int line, const std::string& main) {
    // Parse has accepted the line as UTF-8, so decoding always yields a value.
    if (auto problem = letterFault(*text::Utf8::Decode(main))) fault(file, line, "main word " + *problem);
    if (blocklist_.blocks(main)) fault(file, line, "main word '" + main + "' is on the blocklist");
    if (heldOut_.blocks(main)) fault(file, line, "main word '" + main + "' is held out");
    const std::string here = file + ":" + std::to_string(line);
    // An existing entry is left unchanged, so a third occurrence still points to the first place,
    // even one in another file.
    const auto [seen, first] = mainSeenAt_.try_emplace(main, here);
    if (!first) fault(file, line, "main word '" + main + "' repeated (first at " + seen->second + ")");
}

std::set<std::string> LevelChecker::checkWords(const std::string& file, int line, const std::string& main,
                                               const Field& field, const std::set<std::string>& targets) {
    const std::string_view words = field.text;
    const std::string plural(field.plural);
    if (words.front() == ' ') fault(file, line, "leading space before the " + plural);
    if (words.back() == ' ') fault(file, line, "trailing space after the " + plural);
    if (words.find("  ") != std::string_view::npos) fault(file, line, "doubled space between " + plural);

    // Without a letter bag for the main word there is nothing to compare with, and the fit test
    // below is skipped for the whole field.
    const auto mainLetters = LetterBag::ofUtf8(main);
    std::set<std::string> seen;
    // The checks are independent, so one word can collect several faults.
    for (const std::string& word : text::LevelLine::WordsOf(words)) {
        if (word.empty()) continue;  // reported above as a space fault
        const std::u32string letters = *text::Utf8::Decode(word);
        const std::string name = std::string(field.singular) + " '" + word + "' ";
        if (auto problem = letterFault(letters)) fault(file, line, name + *problem);
        // Counted in code points, not bytes. One letter gets the first message, two letters the
        // second, never both.
        if (letters.size() < gameMinLetters)
            fault(file, line, name + "is shorter than 2 letters");
        else if (letters.size() < ownMinLetters)
            fault(file, line, name + "is shorter than 3 letters");
        if (!seen.insert(word).second) fault(file, line, name + "is listed twice");
        if (targets.count(word)) fault(file, line, name + "is also a target");
        if (word == main) fault(file, line, name + "is the main word");
        const auto wordLetters = LetterBag::of(letters);
        if (mainLetters && (!wordLetters || !mainLetters->contains(*wordLetters)))
            fault(file, line, name + "uses letters the main word does not have");
        if (blocklist_.blocks(word)) fault(file, line, name + "is on the blocklist");
        if (heldOut_.blocks(word)) fault(file, line, name + "is held out");
    }
    // Words with faults are included, so they still count as targets and still clash with an equal
    // extra word.
    return seen;
}

void LevelChecker::checkTargetCount(const std::string& file, int line, int count) {
    const bool gentle = line <= gentleLevels;
    const int least = gentle ? gentleMinTargets : minTargets;
    const int most = gentle ? gentleMaxTargets : maxTargets;
    if (count >= least && count <= most) return;
    fault(file, line,
          std::to_string(count) + " targets; " +
              (gentle ? "one of the first " + std::to_string(gentleLevels) + " levels" : "a level") + " needs " +
              std::to_string(least) + " to " + std::to_string(most));
}

std::string LevelChecker::report() const {
    std::string out;
    for (const auto& f : faults_) {
        out += f.file;
        if (f.line > 0) out += ":" + std::to_string(f.line);
        out += ": " + f.reason + "\n";
    }
    return out;
}

}  // namespace wordtools
