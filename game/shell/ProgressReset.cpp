/*
 * Wipes the whole preference store, then puts back a fixed list of keys whose values were read
 * beforehand, and saves once at the end.
 */
#include "game/shell/ProgressReset.h"

#include <functional>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/PrefKeys.h"

namespace wordgame {
namespace {

// Reads the key now; the returned call writes the value back.
template <class T>
std::function<void()> Keeping(const PrefKey<T>& key) {
    // An absent key stays absent after the reset, so later Has() tests still see it as never set.
    if (!key.Has()) return [] {};
    // The value is copied now, before DeleteAll; the key is held by reference and must outlive the
    // call.
    return [&key, value = key.Get()] { key.Set(value); };
}

}  // namespace

void ProgressReset::Run() {
    const std::vector<std::function<void()>> kept = {
        Keeping(PrefKeys::levelType), Keeping(PrefKeys::firstLaunch), Keeping(PrefKeys::review),
        Keeping(PrefKeys::count),     Keeping(PrefKeys::timeWatchAd), Keeping(PrefKeys::version),
        Keeping(PrefKeys::sound),     Keeping(PrefKeys::explainWords), Keeping(PrefKeys::reducedMotion),
        Keeping(PrefKeys::howToSeen),
    };
    engine::PlayerPrefs::DeleteAll();
    for (const auto& restore : kept) restore();
    engine::PlayerPrefs::Save();
}

}  // namespace wordgame
