/*
 * Reads a word list one word per line and sorts the Russian words into two sets by whether they
 * held a capital. Both sets store the folded spelling, so lookups must pass folded words too.
 */
#include "CorpusWords.h"

#include "text/RussianLetters.h"
#include "text/Utf8.h"

#include <fstream>
#include <stdexcept>

namespace wordtools {

CorpusWords CorpusWords::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the corpus word list");
    CorpusWords corpus;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a Windows line ending leaves its carriage return
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines that are not UTF-8 cannot be Russian words; the list is data, not ours.
        if (auto decoded = text::Utf8::Decode(line)) corpus.add(*decoded);
    }
    if (corpus.size() == 0) throw std::runtime_error(path + ": no Russian words in the corpus word list");
    return corpus;
}

void CorpusWords::add(std::u32string_view word) {
    if (word.empty()) return;
    const std::u32string folded = text::RussianLetters::Fold(word);
    if (!text::RussianLetters::IsFoldedWord(folded)) return;
    bool anyUpper = false;
    // One capital anywhere is enough, and it is looked for in the original spelling.
    for (char32_t c : word) anyUpper = anyUpper || text::RussianLetters::IsUpper(c);
    (anyUpper ? capitalised_ : lower_).insert(folded);
}

}  // namespace wordtools
