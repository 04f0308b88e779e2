#pragma once

#include <string>
#include <vector>

#include "game/state/word.h"

namespace wordgame {

// Progress is stored per level number, and a new level set may put another main word
// at a number: old found words would then show on new words. So each level's
// progress records the main word it belongs to ("mainWord" + number). When a set is
// loaded, progress that belongs to another main word is set aside: moved to keys
// "aside." + that word + "." + the key's name, kept but neither shown nor applied.
// Progress without a recorded word (saved before words were recorded) stays when
// its found words, extra words and hints are all words of the level, and is set aside otherwise (under "aside.level" + number). A
// level whose main word is unchanged keeps its progress.
class LevelProgress {
public:
    static void Reconcile(const std::vector<word>& levels);
    // Records that the progress of `level` belongs to `mainWord` (a level being built).
    static void Claim(int32_t level, const std::string& mainWord);

private:
    static bool HasProgress(int32_t level);
    static bool FitsLevel(int32_t level, const word& record);
    static void SetAside(int32_t level, const std::string& owner);
};

}  // namespace wordgame
