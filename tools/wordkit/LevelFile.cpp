/*
 * Converts levels to and from text with one line per level, leaving the line syntax to
 * text::LevelLine. Writing goes through temporaries that are renamed over their targets at the
 * end, and failures surface as exceptions.
 */
#include "LevelFile.h"

#include "text/LevelLine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace wordtools {

namespace {

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot create");
    out << text;
    // Closing flushes the buffered text, so a full disk may show only now; the stream has to be
    // checked after this.
    out.close();
    if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace

std::string LevelFile::format(const std::vector<Level>& levels) {
    std::string text;
    for (const auto& level : levels) {
        text += text::LevelLine::Format(level.main, level.targets, level.extras);
        text += '\n';
    }
    return text;
}

std::vector<Level> LevelFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read");
    std::vector<Level> levels;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            const auto fields = text::LevelLine::Parse(line);
            levels.push_back(
                {fields.main, text::LevelLine::WordsOf(fields.targets), text::LevelLine::ExtraWordsOf(fields.extras)});
        } catch (const std::runtime_error& error) {
            // Adds the position to the parser's message; `number` starts at 1, matching what an
            // editor shows.
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return levels;
}

void LevelFile::writeAll(const std::vector<std::pair<std::string, std::vector<Level>>>& files) {
    std::vector<std::string> temporaries;
    try {
        for (const auto& [path, levels] : files) {
            // Recorded before the write, so that the cleanup also removes a temporary that was
            // left half written.
            temporaries.push_back(path + ".tmp");
            writeText(temporaries.back(), format(levels));
        }
    } catch (...) {
        for (const auto& temporary : temporaries) std::remove(temporary.c_str());
        throw;
    }
    // A rename replaces an existing target, so until this point the previous level files are
    // untouched.
    for (size_t i = 0; i < files.size(); ++i) std::filesystem::rename(temporaries[i], files[i].first);
}

}  // namespace wordtools
