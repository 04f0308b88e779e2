/*
 * Matches saved progress, stored by level index, to the words now at those indexes. For each level
 * with progress, Reconcile compares the recorded main word or, where none is recorded, the saved
 * words themselves, and moves keys that don't fit under an "aside." name. It then records the
 * current main word, so the next run can compare by that alone.
 */
#include "game/state/LevelProgress.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/PrefKeys.h"
#include "text/Split.h"
#include "text/Utf8.h"

namespace wordgame {
namespace {

std::set<std::string> WordsOf(const word& record) {
    std::set<std::string> known;
    // Only this side is lowercased; stored entries are compared as they stand.
    for (auto& target : text::Split::KeepingEmpty(record.strWords, ' ')) known.insert(text::Utf8::ToLower(target));
    for (auto& extra : record.ExtraWords()) known.insert(text::Utf8::ToLower(extra));
    return known;
}

// Each entry of a stored list ("кот " or "кот:к ") names a word before any ':'.
bool AllNamed(const PrefKey<std::string>& key, const std::set<std::string>& known) {
    for (const auto& entry : text::Split::KeepingEmpty(key.Get(), ' ')) {
        // The trailing space of "кот " yields an empty last entry.
        if (entry.empty()) continue;
        // With no ':' find gives npos and substr keeps the whole entry; "кот:к" is cut to "кот".
        if (!known.count(entry.substr(0, entry.find(':')))) return false;
    }
    return true;
}

template <class T>
void Move(const PrefKey<T>& key, const std::string& prefix) {
    if (!key.Has()) return;
    const std::string aside = prefix + key.name();
    if constexpr (std::same_as<T, int32_t>)
        engine::PlayerPrefs::SetInt(aside, key.Get());
    else
        engine::PlayerPrefs::SetString(aside, key.Get());
    // The old key must go, or HasProgress would still find it for this level.
    key.Delete();
}

}  // namespace

bool LevelProgress::HasProgress(int32_t level) {
    return PrefKeys::words(level).Has() || PrefKeys::helpWords(level).Has() || PrefKeys::openWords(level).Has() ||
           PrefKeys::numberOfWords(level).Has() || PrefKeys::extraWords(level).Has();
}

bool LevelProgress::FitsLevel(int32_t level, const word& record) {
    // openWords and numberOfWords aren't compared, yet SetAside moves them along with the rest.
    const std::set<std::string> known = WordsOf(record);
    return AllNamed(PrefKeys::words(level), known) && AllNamed(PrefKeys::helpWords(level), known) &&
           AllNamed(PrefKeys::extraWords(level), known);
}

void LevelProgress::SetAside(int32_t level, const std::string& owner) {
    const std::string prefix = "aside." + owner + ".";
    Move(PrefKeys::words(level), prefix);
    Move(PrefKeys::helpWords(level), prefix);
    Move(PrefKeys::openWords(level), prefix);
    Move(PrefKeys::numberOfWords(level), prefix);
    Move(PrefKeys::extraWords(level), prefix);
    engine::Log::Debug("Level " + std::to_string(level + 1) + ": progress of '" + owner +
                       "' set aside, the level set has another word there");
}

void LevelProgress::Claim(int32_t level, const std::string& mainWord) {
    const auto key = PrefKeys::mainWord(level);
    if (key.GetOr("") != mainWord) key.Set(mainWord);
}

void LevelProgress::Reconcile(const std::vector<word>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto level = int32_t(i);
        if (!HasProgress(level)) continue;
        const std::string mainWord = text::Utf8::ToLower(levels[i]._word);
        const auto recorded = PrefKeys::mainWord(level);
        // A recorded word decides alone. Without one the saved words are tested, and misfits are
        // filed by index: level index 4 goes under "aside.level4.".
        if (recorded.Has() && recorded.Get() != mainWord)
            SetAside(level, recorded.Get());
        else if (!recorded.Has() && !FitsLevel(level, levels[i]))
            SetAside(level, "level" + std::to_string(level));
        // Must follow SetAside, which needs the old recorded word as its owner.
        Claim(level, mainWord);
    }
}

}  // namespace wordgame
