#include "game/state/LevelFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "text/LevelLine.h"

namespace wordgame {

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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            levels.push_back(ParseLine(line));
        } catch (const std::runtime_error& fault) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    if (levels.empty()) throw std::runtime_error(path + ": no levels");
    return levels;
}

}  // namespace wordgame
