#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace wordtools {

// Words that must never reach a player. A line is a whole word ("сука"), a root with
// a trailing '*' ("говн*") that blocks every word starting with it, or a root between
// two '*' ("*пизд*") that blocks it anywhere. Most roots are safe only at the start:
// inside a word they hit innocent words (саговник), so "anywhere" is kept for the few
// that no innocent word contains.
class Blocklist {
public:
    static Blocklist load(const std::string& path);
    static Blocklist fromLines(const std::vector<std::string>& lines);

    // `word` is folded (lower case, ё as е).
    bool blocks(std::string_view word) const;

private:
    void add(const std::string& entry, const std::string& where);

    std::unordered_set<std::string> words_;
    std::vector<std::string> prefixes_;
    std::vector<std::string> infixes_;
};

}  // namespace wordtools
