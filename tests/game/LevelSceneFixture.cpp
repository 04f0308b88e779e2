/*
 * Lets tests play the menu and level scenes: it writes level files, registers the scenes, moves
 * between them, taps letters and reads cells and labels. Scene changes take time, so the moves
 * step frames through the harness until the wanted scene is active. The harness works on one
 * particular world and clock, so a restart has to be followed by a new harness and a new
 * registration of the scenes.
 */
#include "tests/game/LevelSceneFixture.h"

#include <algorithm>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "text/Utf8.h"
#include "engine/ui/Text.h"
#include "game/scenes/ClassicMainScene.h"
#include "game/scenes/ClassicMenuScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/LevelContent.h"

namespace testing_support {

using namespace engine;
using namespace wordgame;

// The base fixture is constructed first, so its world and clock exist by the time the harness
// takes them.
LevelSceneFixture::LevelSceneFixture() : harness_(std::make_unique<SceneHarness>(*world, *clock, 1080, 1920)) {
    LevelContent::folder = folder.path() / "levels";
    // Opening an output file does not create its folder, so WriteLevels relies on this one being
    // there.
    std::filesystem::create_directories(LevelContent::folder);
    PlayerPrefs::SetInt("LevelType", int(LevelType::Ios));  // not left to the first launch's coin
    PlayerPrefs::SetBool("howToSeen", true);                 // a returning player's menu, with no how-to over it
    UseMainScenes();
}

void LevelSceneFixture::UseMainScenes() {
    // Kept as a function so that RestartAndEnter can repeat whichever registration was chosen
    // last.
    registerScenes_ = [] {
        MenuScene::Register();
        MainScene::Register();
    };
    registerScenes_();
}

void LevelSceneFixture::UseClassicScenes() {
    registerScenes_ = [] {
        ClassicMenuScene::Register();
        ClassicMainScene::Register();
    };
    registerScenes_();
}

// Replaces both files; an empty list of lines still leaves an empty file.
void LevelSceneFixture::WriteLevels(const std::vector<std::string>& iosLines,
                                    const std::vector<std::string>& androidLines) {
    auto write = [](const std::filesystem::path& path, const std::vector<std::string>& lines) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& line : lines) out << line << '\n';
    };
    write(LevelContent::FileFor(LevelType::Ios), iosLines);
    write(LevelContent::FileFor(LevelType::Android), androidLines);
}

// Makes two-letter targets from ordered pairs of different letters, so they do not repeat. A count
// of 11 gives the nine from "аб" to "ак", then "ба" and "бв". Ten letters allow 90 pairs, and a
// larger count still gives 90.
std::string LevelSceneFixture::LevelWithTargets(int count) {
    const std::vector<std::string> letters = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к"};
    std::string line = "абвгдежзик\t";
    int made = 0;
    for (size_t i = 0; i < letters.size() && made < count; ++i)
        for (size_t k = 0; k < letters.size() && made < count; ++k)
            if (i != k) line += (made++ ? " " : "") + letters[i] + letters[k];
    return line;
}

void LevelSceneFixture::WaitForScene(const char* name) {
    // Gives up after 600 rounds. A failed ASSERT leaves only this helper, so the calling test goes
    // on unless it checks for the failure.
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != name; ++i) ui().RunFrames();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), name);
    ui().RunFrames(3);  // the scene starts, then its controller
}

void LevelSceneFixture::EnterLevel(int level) {
    if (SceneManager::GetActiveScene().name() != std::string("menu")) {
        SceneManager::LoadScene("menu");
        WaitForScene("menu");
    }
    // LoadLevel takes no number, so the level is stored before the call.
    PlayerPrefs::SetInt("level", level);
    SceneLoaderController::Instance()->LoadLevel();
    WaitForScene("main");
}

void LevelSceneFixture::ReenterLevel(int level) {
    SceneLoaderController::Instance()->LoadMenu();
    WaitForScene("menu");
    // The menu is already active here, so EnterLevel does not load it a second time.
    EnterLevel(level);
}

void LevelSceneFixture::RestartAndEnter(int level) {
    // The preferences and the temporary folder outlast the restart, so the level opens on the
    // progress saved before it.
    Restart();
    harness_ = std::make_unique<SceneHarness>(*world, *clock, 1080, 1920);
    registerScenes_();
    EnterLevel(level);
}

void LevelSceneFixture::TapLetters(const std::string& word) {
    for (const std::string& letter : text::Utf8::Characters(word)) {
        // Fetched anew for each letter because a tapped button stops being interactable: the
        // second м of "мам" needs another button.
        auto letters = MainLetters();
        auto free = std::find_if(letters.begin(), letters.end(),
                                 [&](ItemMainLetter* l) { return l->Letter() == letter && l->button->interactable; });
        ASSERT_NE(free, letters.end()) << "no released button for " << letter;
        ui().Tap((*free)->gameObject());
    }
}

// Gives the first cell with exactly this word, or null when there is none.
ItemWord* LevelSceneFixture::CellOf(const std::string& word) const {
    for (ItemWord* cell : Cells())
        if (cell->Word() == word) return cell;
    return nullptr;
}

std::string LevelSceneFixture::Label(std::string_view path) const {
    GameObject* object = ui().Find(path, true);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    // A missing object or text gives a marker with the path, so a failed comparison names the
    // label that was not found.
    return text ? text->text.get() : "<no label " + std::string(path) + ">";
}

}  // namespace testing_support
