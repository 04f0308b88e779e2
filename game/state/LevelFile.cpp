/*
 * Reads a level set line by line into records and stops at the first fault, so a caller gets the
 * complete set or an exception. The helpers here throw the bare reason, and Read adds the path and
 * line number in one place.
 */
#include "game/state/LevelFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "text/LevelLine.h"

namespace wordgame {
namespace {

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::ptrdiff_t kMaxTargets = 1000;

// Each target becomes a word cell: an empty one is a cell that "check" opens
// with nothing typed, and thousands of them exhaust the memory.
void CheckTargets(const std::string& targets) {
    if (targets.front() == ' ' || targets.back() == ' ' || targets.find("  ") != std::string::npos)
        throw std::runtime_error("an empty target word (a doubled, leading or trailing space)");
    // Words are counted as spaces plus one, which holds because the test above has ruled out stray
    // spaces: "кот ток" has one space and two words.
    if (std::count(targets.begin(), targets.end(), ' ') + 1 > kMaxTargets)
        throw std::runtime_error("more than " + std::to_string(kMaxTargets) + " target words");
}

}  // namespace

word LevelFile::ParseLine(const std::string& line) {
    text::LevelLine fields = text::LevelLine::Parse(line);
    return word{std::move(fields.main), std::move(fields.targets), {}, std::move(fields.extras)};
}

std::vector<word> LevelFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read: " + std::strerror(errno));
    std::vector<word> levels;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Binary mode keeps the '\r' of a CRLF ending, which would otherwise become part of the
        // line's last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            if (line.size() > kMaxLineBytes)
                throw std::runtime_error("longer than " + std::to_string(kMaxLineBytes) + " bytes");
            levels.push_back(ParseLine(line));
            // The record is already in the list, but a throw here discards the whole list.
            CheckTargets(levels.back().strWords);
        } catch (const std::runtime_error& fault) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    if (levels.empty()) throw std::runtime_error(path + ": no levels");
    return levels;
}

}  // namespace wordgame
