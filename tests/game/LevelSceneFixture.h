#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "game/level/ItemMainLetter.h"
#include "game/level/ItemWord.h"
#include "tests/game/GameFixture.h"
#include "tests/support/SceneHarness.h"

namespace testing_support {

// The sound effects played while it lives, in order, instead of the audio output.
class PlayedSounds {
public:
    PlayedSounds()
        : previous_(engine::Audio::SetOutput([this](std::string_view effect) { played.emplace_back(effect); })) {}
    ~PlayedSounds() { engine::Audio::SetOutput(std::move(previous_)); }
    std::vector<std::string> played;

private:
    engine::Audio::Output previous_;
};

// The real "menu" and "main" scenes over level files written by the test,
// played through the scene harness: taps and drags where a finger would go.
class LevelSceneFixture : public GameFixture {
protected:
    LevelSceneFixture();

    // Which front end's "menu" and "main" load from now on (main by default).
    void UseClassicScenes();
    void UseMainScenes();

    // "грамматика" and five words of it.
    static constexpr const char* kGrammar = "грамматика\tмама рама тик акт мат";
    // A level of `count` distinct two-letter targets made of the letters of "абвгдежзик".
    static std::string LevelWithTargets(int count);

    // Writes the Ios set (the one a fresh test installation plays) and the Android set.
    void WriteLevels(const std::vector<std::string>& iosLines, const std::vector<std::string>& androidLines = {"слово\tлов"});
    // Starts the app on the menu and enters `level` the way a level button does.
    void EnterLevel(int level);
    // Leaves for the menu and comes back, as a player re-entering the level would.
    void ReenterLevel(int level);
    // Quits the app (saving as a normal quit does), reopens the store, and enters the level again.
    void RestartAndEnter(int level);

    // Taps the first released main-letter button of each letter, in order.
    void TapLetters(const std::string& word);
    void Check() { ui().Tap("BtnCheck"); }
    void Compose(const std::string& word) {
        TapLetters(word);
        Check();
    }

    // The components of a type on active objects, in the order of their objects among their siblings.
    template <class T>
    static std::vector<T*> InSiblingOrder() {
        auto found = engine::Object::FindObjectsOfType<T>();
        std::sort(found.begin(), found.end(), [](T* a, T* b) {
            return a->gameObject().GetSiblingIndex() < b->gameObject().GetSiblingIndex();
        });
        return found;
    }

    std::vector<wordgame::ItemMainLetter*> MainLetters() const { return InSiblingOrder<wordgame::ItemMainLetter>(); }
    std::vector<wordgame::ItemWord*> Cells() const { return InSiblingOrder<wordgame::ItemWord>(); }
    wordgame::ItemWord* CellOf(const std::string& word) const;
    std::string Label(std::string_view path) const;

    SceneHarness& ui() const { return *harness_; }

private:
    std::unique_ptr<SceneHarness> harness_;
    void (*registerScenes_)() = nullptr;
    void WaitForScene(const char* name);
};

}  // namespace testing_support
