/*
 * Pins down the typed preference keys: at compile time, which value type each sampled key returns
 * and accepts, and at run time, the exact text it is stored under and how a missing value differs
 * from a stored zero.
 */
#include <gtest/gtest.h>

#include <concepts>
#include <string>

#include "game/state/PrefKeys.h"
#include "tests/game/GameFixture.h"

using wordgame::PrefKeys;

namespace {

// A key is read and written only as its own kind.
template <class Key, class V>
concept Writable = requires(const Key& key, V value) { key.Set(value); };

static_assert(std::same_as<decltype(PrefKeys::level.Get()), int32_t>);
static_assert(std::same_as<decltype(PrefKeys::words(0).Get()), std::string>);
static_assert(std::same_as<decltype(PrefKeys::version.Get()), float>);
static_assert(std::same_as<decltype(PrefKeys::firstLaunch.Get()), bool>);
static_assert(!Writable<decltype(PrefKeys::level), std::string>);
// A bool would convert silently to int32_t, as a double would to float below, so Set has to reject
// them by exact type and not rely on ordinary conversion.
static_assert(!Writable<decltype(PrefKeys::level), bool>);
static_assert(!Writable<decltype(PrefKeys::version), double>);
static_assert(!Writable<decltype(PrefKeys::words(0)), int32_t>);
// A string literal is the one exception checked here: a text key accepts const char* without an
// explicit std::string.
static_assert(Writable<decltype(PrefKeys::words(0)), const char*>);

class PrefKeysTest : public testing_support::GameFixture {};

TEST_F(PrefKeysTest, KeysAreTheStoredTexts) {
    struct Case {
        std::string name;
        const char* text;
    };
    // Saved values are found by these texts, so changing one, even only its capitals, would leave
    // values already stored unread. Indexed keys append the number to a prefix: words(12) gives
    // "words12", and helpWords(0) gives "help0", which stays distinct from the plain "help".
    for (const Case& c : {Case{PrefKeys::level.name(), "level"}, Case{PrefKeys::words(12).name(), "words12"},
                          Case{PrefKeys::helpWords(0).name(), "help0"}, Case{PrefKeys::help.name(), "help"},
                          Case{PrefKeys::toHelp.name(), "toHelp"}, Case{PrefKeys::openWords(7).name(), "openWords7"},
                          Case{PrefKeys::numberOfWords(30).name(), "numberOfWords30"},
                          Case{PrefKeys::review.name(), "review"}, Case{PrefKeys::count.name(), "count"},
                          Case{PrefKeys::timeWatchAd.name(), "timeWatchAd"},
                          Case{PrefKeys::levelType.name(), "LevelType"},
                          Case{PrefKeys::firstLaunch.name(), "FirstLaunch"},
                          Case{PrefKeys::version.name(), "version"}})
        EXPECT_EQ(c.name, c.text);
}

TEST_F(PrefKeysTest, GetOrTellsAnAbsentKeyFromAStoredDefault) {
    // Nothing is stored yet, so the fallback 4 comes back; after Set(0) the stored 0 must win over
    // the same fallback.
    EXPECT_EQ(PrefKeys::toHelp.GetOr(4), 4);
    PrefKeys::toHelp.Set(0);
    EXPECT_EQ(PrefKeys::toHelp.GetOr(4), 0);
    PrefKeys::version.Set(2.7f);
    // Reading through PlayerPrefs by the plain text shows that the typed key writes to the same
    // storage.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("version"), 2.7f);
}

}  // namespace
