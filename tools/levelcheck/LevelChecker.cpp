#include "LevelChecker.h"

#include "LetterBag.h"
#include "RussianLetters.h"
#include "Utf8.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

constexpr int minTargets = 12;
constexpr int maxTargets = 120;
constexpr size_t gameMinLetters = 2;
constexpr size_t ownMinLetters = 3;

// Why a word is not made of the folded lower-case letters the game's buttons show.
std::optional<std::string> letterFault(const std::u32string& word) {
    for (char32_t c : word) {
        if (c == U'ё') return "has ё (fold it to е)";
        if (RussianLetters::isUpper(c)) return "is not in lower case";
        if (RussianLetters::index(c) < 0) return "has a character that is not a Russian letter";
    }
    return std::nullopt;
}

std::vector<std::string> splitAtSpaces(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t space; (space = text.find(' ', start)) != std::string_view::npos; start = space + 1)
        pieces.emplace_back(text.substr(start, space - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}

} // namespace

void LevelChecker::fault(const std::string& file, int line, std::string reason) {
    faults_.push_back({file, line, std::move(reason)});
}

void LevelChecker::checkFile(const std::string& path) {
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
    for (size_t start = 0; start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        checkLine(file, line, text.substr(start, end - start));
        start = end + 1;
    }
}

void LevelChecker::checkLine(const std::string& file, int line, std::string_view text) {
    if (text.empty()) return fault(file, line, "empty line");
    if (!Utf8::valid(text)) return fault(file, line, "not valid UTF-8");
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return fault(file, line, "no tab between the main word and the targets");
    if (text.find('\t', tab + 1) != std::string_view::npos) fault(file, line, "more than one tab");
    const std::string main(text.substr(0, tab));
    checkMain(file, line, main);
    checkTargets(file, line, main, text.substr(tab + 1));
}

void LevelChecker::checkMain(const std::string& file, int line, const std::string& main) {
    if (main.empty()) return fault(file, line, "empty main word");
    if (auto problem = letterFault(*Utf8::decode(main))) fault(file, line, "main word " + *problem);
    if (blocklist_.blocks(main)) fault(file, line, "main word '" + main + "' is on the blocklist");
    const std::string here = file + ":" + std::to_string(line);
    const auto [seen, first] = mainSeenAt_.try_emplace(main, here);
    if (!first) fault(file, line, "main word '" + main + "' repeated (first at " + seen->second + ")");
}

void LevelChecker::checkTargets(const std::string& file, int line, const std::string& main, std::string_view targets) {
    if (targets.empty()) return fault(file, line, "no target words");
    if (targets.front() == ' ') fault(file, line, "leading space before the targets");
    if (targets.back() == ' ') fault(file, line, "trailing space after the targets");
    if (targets.find("  ") != std::string_view::npos) fault(file, line, "doubled space between targets");

    const auto mainLetters = LetterBag::ofUtf8(main);
    std::set<std::string> seen;
    int count = 0;
    for (const std::string& target : splitAtSpaces(targets)) {
        if (target.empty()) continue; // reported above as a space fault
        ++count;
        const std::u32string letters = *Utf8::decode(target);
        const std::string name = "target '" + target + "' ";
        if (auto problem = letterFault(letters)) fault(file, line, name + *problem);
        if (letters.size() < gameMinLetters)
            fault(file, line, name + "is shorter than 2 letters");
        else if (letters.size() < ownMinLetters)
            fault(file, line, name + "is shorter than 3 letters");
        if (!seen.insert(target).second) fault(file, line, name + "is listed twice");
        if (target == main) fault(file, line, name + "is the main word");
        const auto targetLetters = LetterBag::of(letters);
        if (mainLetters && (!targetLetters || !mainLetters->contains(*targetLetters)))
            fault(file, line, name + "uses letters the main word does not have");
        if (blocklist_.blocks(target)) fault(file, line, name + "is on the blocklist");
    }
    if (count < minTargets || count > maxTargets)
        fault(file, line, std::to_string(count) + " targets; a level needs " + std::to_string(minTargets) + " to " +
                              std::to_string(maxTargets));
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
