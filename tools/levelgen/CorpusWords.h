#pragma once

#include <string>
#include <unordered_set>

namespace wordtools {

// The word forms that a text corpus is known to contain (here the word list inside
// tesseract's Russian model). Lower-case and capitalised sightings are kept apart:
// a capital may be a name or the start of a sentence, so it says less.
class CorpusWords {
public:
    // Throws std::runtime_error naming the file when it cannot be read or is empty.
    static CorpusWords load(const std::string& path);
    void add(std::u32string_view word);

    bool seenLower(const std::u32string& folded) const { return lower_.count(folded) != 0; }
    bool seenCapitalised(const std::u32string& folded) const { return capitalised_.count(folded) != 0; }
    size_t size() const { return lower_.size() + capitalised_.size(); }

private:
    std::unordered_set<std::u32string> lower_;
    std::unordered_set<std::u32string> capitalised_;
};

}  // namespace wordtools
