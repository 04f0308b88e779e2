#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

// One level as a line of a level file, in UTF-8:
//   main word <TAB> target words [<TAB> extra words]
// Words inside a field are separated by single spaces. The extra words are the other
// nouns a player may form there and be credited for; a line without the third field
// is a level without them, so older files read as before.
struct LevelLine {
    std::string main;
    std::string targets;  // as written; split with WordsOf
    std::string extras;   // empty when the line has no third field

    // Throws std::runtime_error with the reason alone: not UTF-8, no tab, no main word,
    // no target words, an empty third field, or more than three fields. The words
    // themselves are not checked here: the game takes them as they are.
    static LevelLine Parse(std::string_view line);
    // The line without its newline; the third field only when there are extra words.
    static std::string Format(std::string_view main, const std::vector<std::string>& targets,
                              const std::vector<std::string>& extras = {});
    // A field's words, split at every space and keeping empty pieces.
    static std::vector<std::string> WordsOf(std::string_view field);
    // The extra words: none for an absent third field.
    static std::vector<std::string> ExtraWordsOf(std::string_view extras);
};

}  // namespace text
