#pragma once

#include <cstdint>
#include <string>

#include "game/state/LevelPrefKey.h"
#include "game/state/PrefKey.h"

namespace wordgame {

// Every preference key the game reads or writes, each declared once with its
// kind; both front ends go through these. Per-level keys are called with the
// level number: PrefKeys::words(12) is "words12".
struct PrefKeys {
    static constexpr PrefKey<int32_t> level{"level"};
    static constexpr LevelPrefKey<std::string> words{"words"};     // found words, each followed by a space
    static constexpr LevelPrefKey<std::string> helpWords{"help"};  // hint records, each followed by a space
    static constexpr PrefKey<int32_t> help{"help"};                // tips held
    static constexpr PrefKey<int32_t> toHelp{"toHelp"};
    static constexpr LevelPrefKey<int32_t> openWords{"openWords"};
    static constexpr LevelPrefKey<int32_t> numberOfWords{"numberOfWords"};
    static constexpr LevelPrefKey<std::string> mainWord{"mainWord"};  // whose progress the level's keys hold
    static constexpr PrefKey<int32_t> review{"review"};            // only its presence counts
    static constexpr PrefKey<int32_t> count{"count"};
    static constexpr PrefKey<int32_t> timeWatchAd{"timeWatchAd"};
    static constexpr PrefKey<int32_t> levelType{"LevelType"};
    static constexpr PrefKey<bool> firstLaunch{"FirstLaunch"};
    static constexpr PrefKey<float> version{"version"};
    static constexpr PrefKey<bool> sound{"sound"};  // sound effects; on unless turned off
    static constexpr PrefKey<bool> explainWords{"explainWords"};    // say why a word was not taken; off unless turned on
    static constexpr PrefKey<bool> reducedMotion{"reducedMotion"};  // no shakes, pulses or fades; off unless turned on
    static constexpr PrefKey<bool> howToSeen{"howToSeen"};          // the first start's how-to has been shown
    static constexpr LevelPrefKey<std::string> extraWords{"extra"};  // extra words found, each followed by a space
};

}  // namespace wordgame
