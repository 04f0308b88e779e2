/*
 * Reads a word list into folded entries that keep their line numbers for later error messages,
 * dropping comments and blank lines.
 */
#include "WordListFile.h"

#include "text/RussianLetters.h"

#include <fstream>
#include <stdexcept>

namespace wordtools {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<WordListFile::Entry> WordListFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the word list");
    std::vector<Entry> entries;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // Without a '#', find returns npos and substr keeps the whole line. Trimming also removes
        // the carriage return that binary mode leaves on Windows line ends.
        const std::string text = trimmed(raw.substr(0, raw.find('#')));
        if (text.empty()) continue;
        auto folded = text::RussianLetters::FoldUtf8(text);
        if (!folded) throw std::runtime_error(path + ":" + std::to_string(line) + ": not valid UTF-8");
        entries.push_back({*folded, line});
    }
    // getline ends the loop at the end of the file and on a read error alike; bad() tells them
    // apart, so a partial list is not returned as complete.
    if (in.bad()) throw std::runtime_error(path + ": read error");
    return entries;
}

}  // namespace wordtools
