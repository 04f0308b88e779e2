#include "game/state/LevelFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/Utf8.h"

namespace wordgame {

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
            levels.push_back(ParseLine(line));
        } catch (const std::runtime_error& fault) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    if (levels.empty()) throw std::runtime_error(path + ": no levels");
    return levels;
}

}  // namespace wordgame
