#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wordgame {

// The current level's extra words: other words of its main word that are not
// among its targets. One the player forms is kept under "extra" + level, in
// the format of the found words, whether or not the game says so; extra words
// count for nothing (no free tip, no found count, no completion).
class ExtraWords {
public:
    // For the level being built: its extra words, and those found before.
    static void Load(int32_t level, const std::vector<std::string>& offered);
    static bool Offers(const std::string& word);
    // Keeps a newly found extra word; false when it was kept before.
    static bool Keep(const std::string& word);
    static const std::vector<std::string>& Found() { return found_; }
    // The line that lists the found ones, "Вне списка: КОТ, ТОК", or the latest
    // of them, "Вне списка (12): …, КОТ, ТОК"; empty when none was found or the
    // player has not asked the game to explain words.
    static std::string ShownList();
    static constexpr size_t kShownLetters = 32;  // of words and commas: one line of the narrowest label

    static void ResetStatics();

private:
    static inline int32_t level_ = 0;
    static inline std::set<std::string> offered_;
    static inline std::vector<std::string> found_;
};

}  // namespace wordgame
