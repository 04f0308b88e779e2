/*
 * Keeps the current level's word lists and the tip counters in static fields and mirrors them in
 * preference keys. load() fills the fields and has to run before add() and save() have lists to
 * work on. The counter setters write their key and clear isSave before raising their event, while
 * add() changes memory only and needs a later save().
 */
#include "game/state/main.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/core/StaticState.h"
#include "game/services/appodeal.h"
#include "game/state/PrefKeys.h"
#include "text/Split.h"
#include "text/Utf8.h"

namespace wordgame {
namespace {


const bool resetRegistered = (engine::StaticState::RegisterReset(&main::ResetStatics), true);

}  // namespace

void main::setHelp(int32_t value) {
    help = value;
    PrefKeys::help.Set(value);
    isSave = false;
    // Reaching zero tips requests an ad; load() comes through here too, so a stored 0 does the
    // same at start.
    if (value == 0) appodeal::Instance()->Cache();
    OnChangeHelpEvent.Invoke(value);
}

void main::setToHelp(int32_t value) {
    toHelp = value;
    PrefKeys::toHelp.Set(value);
    isSave = false;
    OnChangeToHelpEvent.Invoke(value);
}

void main::OpenWordsIncrease() {
    openWords = engine::SaturatingInt::Add(openWords, 1);
    auto key = PrefKeys::openWords(level);
    // Counted from the stored value, not copied from memory.
    key.Set(key.Has() ? engine::SaturatingInt::Add(key.Get(), 1) : 1);
    isSave = false;
    OnChangeOpenWordsEvent.Invoke(openWords);
}

void main::AddPanel(engine::GameObject& g) {
    if (!panels) panels.emplace();
    panels->push_back(&g);
}

std::vector<std::string> main::LoadList(const PrefKey<std::string>& key) {
    // An absent key gives an empty list, not a missing one, so after load() add() has a list to
    // append to.
    if (!key.Has()) return {};
    // Stored text ends in a space: "cat dog " yields "cat", "dog" and an empty piece, which
    // listToString drops again.
    return text::Split::KeepingEmpty(key.Get(), ' ');
}

// A stored count outside what it can mean (a damaged or hand-edited file) is
// read as the nearest value it can hold, with a warning naming the key.
int32_t main::StoredCount(const PrefKey<int32_t>& key, int32_t low, int32_t high) {
    const int32_t stored = key.Get();
    const int32_t value = std::clamp(stored, low, high);
    if (value != stored)
        engine::Log::Warning("Stored \"" + key.name() + "\" is " + std::to_string(stored) + ", outside " +
                             std::to_string(low) + " to " + std::to_string(high) + "; read as " +
                             std::to_string(value));
    return value;
}

void main::load() {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Read first, because the per-level keys below are built from it.
    level = PrefKeys::level.GetOr(0);
    sWords = LoadList(PrefKeys::words(level));
    sHelp = LoadList(PrefKeys::helpWords(level));
    // An absent key leaves the current tips as they are. A present one goes through setHelp and so
    // raises the event, while toHelp below is set silently.
    if (PrefKeys::help.Has()) setHelp(StoredCount(PrefKeys::help, 0, kMax));
    if (PrefKeys::toHelp.Has()) toHelp = StoredCount(PrefKeys::toHelp, 0, kWordsPerFreeTip);
    const auto numberKey = PrefKeys::numberOfWords(level);
    if (numberKey.Has()) _numberOfWords = StoredCount(numberKey, 0, kMax);
    const auto openWordsKey = PrefKeys::openWords(level);
    // The word count caps the found count: with 10 words, a stored 14 loads as 10. Without a count
    // key _numberOfWords may still hold another level's value, so it is not used as the cap.
    const int32_t mostFound = numberKey.Has() ? _numberOfWords : kMax;
    openWords = openWordsKey.Has() ? StoredCount(openWordsKey, 0, mostFound) : 0;
}

void main::save(std::string_view name) {
    // A list that was never loaded is skipped, which leaves its stored text intact.
    if ((name == "words" || name == "all") && sWords) PrefKeys::words(level).Set(listToString(*sWords));
    if ((name == "help" || name == "all") && sHelp) PrefKeys::helpWords(level).Set(listToString(*sHelp));
    isSave = false;
}

void main::add(std::string_view name, std::string_view value) {
    if (name == "words") {
        if (!sWords) return;
        sWords->emplace_back(value);
        engine::Log::Debug("Открыто слово: " + std::string(value));
    } else if (name == "help") {
        if (sHelp) sHelp->emplace_back(value);
    }
}

std::string main::listToString(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& entry : list) {
        if (text::Utf8::Length(entry) < 2) continue;
        text += entry;
        text += ' ';
    }
    return text;
}

// Resets memory only; stored keys stay. The values have to match the initialisers in the class.
void main::ResetStatics() {
    level = 0;
    currentPage = nullptr;
    maxLevel = 0;
    panels.reset();
    help = 3;
    toHelp = 0;
    openWords = 0;
    isSave = true;
    searchWord.clear();
    sWords.reset();
    sHelp.reset();
    OnChangeHelpEvent.Clear();
    OnChangeToHelpEvent.Clear();
    OnChangeOpenWordsEvent.Clear();
    _numberOfWords = 0;
}

}  // namespace wordgame
