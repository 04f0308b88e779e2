/*
 * Sorts each list entry into whole words, prefixes or infixes by its asterisks, and tests a word
 * against the three in that order. Both loaders go through add(), which throws on an entry that is
 * not a Russian word or root and names where it came from.
 */
#include "Blocklist.h"

#include "WordListFile.h"
#include "text/RussianLetters.h"
#include "text/Utf8.h"

#include <stdexcept>

namespace wordtools {

Blocklist Blocklist::load(const std::string& path) {
    Blocklist list;
    for (const auto& entry : WordListFile::read(path)) list.add(entry.text, path + ":" + std::to_string(entry.line));
    return list;
}

Blocklist Blocklist::fromLines(const std::vector<std::string>& lines) {
    Blocklist list;
    for (size_t i = 0; i < lines.size(); ++i)
        list.add(*text::RussianLetters::FoldUtf8(lines[i]), "line " + std::to_string(i + 1));
    return list;
}

void Blocklist::add(const std::string& entry, const std::string& where) {
    const bool prefix = !entry.empty() && entry.back() == '*';
    const bool infix = prefix && entry.size() > 1 && entry.front() == '*';
    // The asterisks are cut off by position: "*кот*" starts at 1 and loses two characters, "кот*"
    // loses only the last. An asterisk at the front alone is not stripped and stays in the word.
    const std::string word = entry.substr(infix ? 1 : 0, entry.size() - (prefix ? 1 : 0) - (infix ? 1 : 0));
    const auto letters = text::Utf8::Decode(word);
    if (!letters || !text::RussianLetters::IsFoldedWord(*letters))
        throw std::runtime_error(where + ": not a Russian word or root: " + entry);
    if (infix)
        infixes_.push_back(word);
    else if (prefix)
        prefixes_.push_back(word);
    else
        words_.insert(word);
}

bool Blocklist::blocks(std::string_view word) const {
    if (words_.count(std::string(word)) != 0) return true;
    // For a word shorter than the root, substr returns the whole word, which cannot equal the
    // longer root.
    for (const auto& root : prefixes_)
        if (word.substr(0, root.size()) == root) return true;
    for (const auto& root : infixes_)
        if (word.find(root) != std::string_view::npos) return true;
    return false;
}

}  // namespace wordtools
