/*
 * Reads a dictionary of one word per line, with optional flags after a slash, and stops at the
 * first malformed entry. The line parser only knows what is wrong; the loader adds the path and
 * line number to its message.
 */
#include "HunspellDictionary.h"

#include "text/Utf8.h"

#include <fstream>
#include <stdexcept>

namespace wordtools {

DictionaryEntry HunspellDictionary::parseLine(std::string_view text, int line) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // "стол/AB" splits into "стол" and "AB". Without a slash the position is npos, and substr(0,
    // npos) takes the whole line as the word.
    const size_t slash = text.find('/');
    const std::string_view word = text.substr(0, slash);
    const std::string_view flags = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
    if (word.empty()) throw std::invalid_argument("empty word");
    auto letters = text::Utf8::Decode(word);
    if (!letters) throw std::invalid_argument("not valid UTF-8");
    for (char32_t c : *letters)
        if (c == U' ' || c == U'\t') throw std::invalid_argument("space inside the word");
    if (slash != std::string_view::npos && flags.empty()) throw std::invalid_argument("'/' without flags");
    for (char flag : flags)
        if (flag < 'A' || flag > 'Z') throw std::invalid_argument("flag is not a capital Latin letter");
    return {std::move(*letters), std::string(flags), line};
}

std::vector<DictionaryEntry> HunspellDictionary::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the dictionary");
    std::string text;
    // The count must look like a number but is not compared with the entries read.
    if (!std::getline(in, text) || text.empty() || text.find_first_not_of("0123456789\r") != std::string::npos)
        throw std::runtime_error(path + ":1: expected the entry count");
    std::vector<DictionaryEntry> entries;
    for (int line = 2; std::getline(in, text); ++line) {
        if (text.empty() || text == "\r") continue;
        try {
            entries.push_back(parseLine(text, line));
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(path + ":" + std::to_string(line) + ": malformed entry: " + error.what());
        }
    }
    // A read error ends the loop just as the end of the file does, so without this test a partly
    // read dictionary would pass as complete.
    if (in.bad()) throw std::runtime_error(path + ": read error");
    if (entries.empty()) throw std::runtime_error(path + ": no entries");
    return entries;
}

}  // namespace wordtools
