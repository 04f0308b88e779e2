/*
 * Holds one level's extra words in static state: Load fills it from the level and the store, and
 * Keep adds to it and writes the list back. Load must come first, because level_ picks the key
 * that Keep writes to.
 */
#include "game/level/ExtraWords.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"
#include "text/Split.h"
#include "text/Utf8.h"

namespace wordgame {
namespace {

// Registered during static initialization, so the reset is known without any call from the game.
const bool resetRegistered = (engine::StaticState::RegisterReset(&ExtraWords::ResetStatics), true);

}  // namespace

void ExtraWords::Load(int32_t level, const std::vector<std::string>& offered) {
    level_ = level;
    offered_.clear();
    for (const std::string& extra : offered) offered_.insert(text::Utf8::ToLower(extra));
    found_.clear();
    const auto key = PrefKeys::extraWords(level);
    if (!key.Has()) return;
    // The stored form ends with a space, as in "кот ток ", so the split yields an empty last piece
    // that is dropped here.
    for (std::string& kept : text::Split::KeepingEmpty(key.Get(), ' '))
        if (!kept.empty()) found_.push_back(std::move(kept));
}

// The offered words are lower case, so the word asked about must be too.
bool ExtraWords::Offers(const std::string& word) { return offered_.count(word) > 0; }

bool ExtraWords::Keep(const std::string& word) {
    if (std::find(found_.begin(), found_.end(), word) != found_.end()) return false;
    found_.push_back(word);
    std::string stored;
    for (const std::string& kept : found_) stored += kept + ' ';
    PrefKeys::extraWords(level_).Set(stored);
    main::isSave = false;  // written to disk with the next flush, as found words are
    return true;
}

// The latest words that fit one line; when not all of them fit, it says how many there are.
std::string ExtraWords::ShownList() {
    if (found_.empty() || !PrefKeys::explainWords.Get()) return "";
    std::string words;
    size_t shown = 0;
    // Goes from the newest word back, putting older ones in front. With three words of 10 letters
    // the lengths are 10, 22 and 34; the last exceeds 32, so two are shown with the total of 3.
    // The newest word is shown even if it is too long by itself.
    for (auto it = found_.rbegin(); it != found_.rend(); ++it, ++shown) {
        std::string longer = text::Utf8::ToUpper(*it) + (shown ? ", " + words : "");
        if (shown && text::Utf8::Length(longer) > kShownLetters) break;
        words = std::move(longer);
    }
    if (shown == found_.size()) return "Вне списка: " + words;
    return "Вне списка (" + std::to_string(found_.size()) + "): …, " + words;
}

void ExtraWords::ResetStatics() {
    level_ = 0;
    offered_.clear();
    found_.clear();
}

}  // namespace wordgame
