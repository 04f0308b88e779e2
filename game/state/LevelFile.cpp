#include "game/state/LevelFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/Utf8.h"

namespace wordgame {
namespace {

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::ptrdiff_t kMaxTargets = 1000;

// Each target becomes a word cell: an empty one is a cell that "check" opens
// with nothing typed, and thousands of them exhaust the memory.
void CheckTargets(const std::string& targets) {
    if (targets.front() == ' ' || targets.back() == ' ' || targets.find("  ") != std::string::npos)
        throw std::runtime_error("an empty target word (a doubled, leading or trailing space)");
    if (std::count(targets.begin(), targets.end(), ' ') + 1 > kMaxTargets)
        throw std::runtime_error("more than " + std::to_string(kMaxTargets) + " target words");
}

}  // namespace

word LevelFile::ParseLine(const std::string& line) {
    if (!engine::IsValidUtf8(line)) throw std::runtime_error("invalid UTF-8");
    size_t tab = line.find('\t');
    if (tab == std::string::npos) throw std::runtime_error("no tab between the main word and the target words");
    if (tab == 0) throw std::runtime_error("no main word");
    word record;
    record._word = line.substr(0, tab);
    record.strWords = line.substr(tab + 1);
    if (record.strWords.find_first_not_of(' ') == std::string::npos) throw std::runtime_error("no target words");
    return record;
}

std::vector<word> LevelFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read: " + std::strerror(errno));
    std::vector<word> levels;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            if (line.size() > kMaxLineBytes)
                throw std::runtime_error("longer than " + std::to_string(kMaxLineBytes) + " bytes");
            levels.push_back(ParseLine(line));
            CheckTargets(levels.back().strWords);
        } catch (const std::runtime_error& fault) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    if (levels.empty()) throw std::runtime_error(path + ": no levels");
    return levels;
}

}  // namespace wordgame
