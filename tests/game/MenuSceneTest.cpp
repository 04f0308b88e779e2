/*
 * Runs the "menu" scene over level sets written by the tests, from the paging and progress of the
 * level buttons to the settings, the how-to and the way into a level. The menu takes its figures
 * from PlayerPrefs as it loads, so tests store counts and the last level first and then call
 * OpenMenu. Levels count from 0 in the keys and from 1 on the screen. Loading the menu again
 * replaces its objects, so buttons and popups are looked up after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/SoftMask.h"
#include "game/level/PaginatorsController.h"
#include "game/level/ScrollController.h"
#include "game/shell/ContinueButton.h"
#include "game/shell/ItemLevel.h"
#include "game/shell/MainMenuController.h"
#include "game/shell/PopupHowToView.h"
#include "game/shell/PopupSettingsView.h"
#include "game/state/LevelContent.h"
#include "sdk/analytics/Analytics.h"
#include "tests/game/LevelSceneFixture.h"
#include "tests/game/ScreenShapes.h"

using namespace engine;
using namespace wordgame;

namespace {

// Every level gets the same line, since these tests depend on how many levels there are and not on
// their words.
std::vector<std::string> Levels(int count) { return std::vector<std::string>(size_t(count), "театр\tтетя тест"); }

// Takes the level fixture for its scenes, level files and harness, and adds the menu's own steps.
class MenuSceneTest : public testing_support::LevelSceneFixture {
protected:
    // Loads the scene afresh even when the menu is already showing, which makes it take in values
    // stored since. Pointers from an earlier Buttons() call do not outlive it.
    void OpenMenu() {
        SceneManager::LoadScene("menu");
        ui().RunFrames(3);
    }
    // Sibling order is level order, so index n is the button of level n and the fillers come last.
    std::vector<ItemLevel*> Buttons() const { return InSiblingOrder<ItemLevel>(); }
    void PressReturn() {
        world->input().InjectKeyDown(KeyCode::Return);
        ui().RunFrames();
        world->input().InjectKeyUp(KeyCode::Return);
        ui().RunFrames();
    }
    // Tells fillers by their button alone: a filler cannot be pressed, while a level of the set
    // can.
    static int Fillers(const std::vector<ItemLevel*>& buttons) {
        return int(std::count_if(buttons.begin(), buttons.end(), [](auto* b) { return !b->button->interactable; }));
    }
};

TEST_F(MenuSceneTest, PagesOfSixteenWithFillersOnTheLastPage) {
    struct Case {
        int levels, pages, fillers;
    };
    // 40 levels need three pages of 16, which is 48 buttons and so 8 fillers. 48 levels fill the
    // same three pages exactly and must not add an empty fourth.
    for (auto [levels, pages, fillers] : {Case{40, 3, 8}, Case{48, 3, 0}}) {
        SCOPED_TRACE(levels);
        WriteLevels(Levels(levels));
        OpenMenu();
        auto buttons = Buttons();
        EXPECT_EQ(int(buttons.size()), pages * 16);
        EXPECT_EQ(Fillers(buttons), fillers);
        EXPECT_EQ(ui().FindComponent<PaginatorsController>()->Count(), pages);
        EXPECT_EQ(buttons[0]->levelText->text, "1");
        EXPECT_EQ(buttons[size_t(levels) - 1]->levelText->text, std::to_string(levels));
    }
}

TEST_F(MenuSceneTest, OpensOnThePageOfTheStoredLevel) {
    WriteLevels(Levels(40));
    OpenMenu();
    EXPECT_EQ(ui().FindComponent<ScrollController>()->currentPage, 0) << "no stored level: the first page";
    // Levels count from 0, sixteen to a page: each page's first and last level.
    const std::vector<std::pair<int, int>> levelAndPage = {{0, 0}, {15, 0}, {16, 1}, {17, 1}, {31, 1}, {32, 2}, {39, 2}};
    for (auto [level, page] : levelAndPage) {
        PlayerPrefs::SetInt("level", level);
        // Opened again for each stored level, because the page is chosen when the menu loads:
        // level / 16 without the remainder, so 31 gives page 1 and 32 page 2.
        OpenMenu();
        EXPECT_EQ(ui().FindComponent<ScrollController>()->currentPage, page) << "level " << level;
        EXPECT_TRUE(ui().FindComponent<PaginatorsController>()->paginators[size_t(page)]->isOn()) << "level " << level;
    }
}

TEST_F(MenuSceneTest, AStoredLevelOutsideTheSetOpensTheLastPageWithItsDotLit) {
    WriteLevels(Levels(40));
    // Dividing by 16 would give a page far past the end. The page is held to the last one, 2 for
    // 40 levels, and the lit dot has to follow it.
    PlayerPrefs::SetInt("level", 999999);
    OpenMenu();
    EXPECT_EQ(ui().FindComponent<ScrollController>()->currentPage, 2);
    EXPECT_TRUE(ui().FindComponent<PaginatorsController>()->paginators[2]->isOn());
}

TEST_F(MenuSceneTest, DamagedCountsShowNoNegativeOrOverFullFigure) {
    WriteLevels(Levels(20));
    // Three kinds of damage: a negative found count, a negative word count, and more found than
    // there are words. The first two are warned about and shown as 0 %; the third counts as
    // completed and brings no warning.
    PlayerPrefs::SetInt("numberOfWords2", 12);
    PlayerPrefs::SetInt("openWords2", -5);
    PlayerPrefs::SetInt("numberOfWords3", -1);
    PlayerPrefs::SetInt("openWords3", 5);
    PlayerPrefs::SetInt("numberOfWords4", 13);
    PlayerPrefs::SetInt("openWords4", 2147483647);
    log.Expect(LogLevel::Warning, R"(Stored "openWords2" -5 of "numberOfWords2" 12 is no progress)");
    log.Expect(LogLevel::Warning, R"(Stored "openWords3" 5 of "numberOfWords3" -1 is no progress)");
    OpenMenu();
    auto buttons = Buttons();
    EXPECT_EQ(buttons[2]->progressText->text, "0 %");
    EXPECT_EQ(buttons[3]->progressText->text, "0 %");
    EXPECT_TRUE(buttons[4]->readyState->activeSelf()) << "more found than the level has: the completed look";
}

TEST_F(MenuSceneTest, ButtonsShowStoredProgress) {
    WriteLevels(Levels(20));
    // Level 2 is partly played (4 of 12), level 3 finished, and level 4 has a word count but no
    // found count yet, which shows as 0 %.
    PlayerPrefs::SetInt("numberOfWords2", 12);
    PlayerPrefs::SetInt("openWords2", 4);
    PlayerPrefs::SetInt("numberOfWords3", 12);
    PlayerPrefs::SetInt("openWords3", 12);
    PlayerPrefs::SetInt("numberOfWords4", 12);
    OpenMenu();
    auto buttons = Buttons();
    EXPECT_EQ(buttons[2]->progressText->text, "33.3 %");
    EXPECT_FLOAT_EQ(buttons[2]->progressSlider->fillAmount, 1.f / 3);
    EXPECT_TRUE(buttons[2]->progressState->activeSelf());
    EXPECT_FALSE(buttons[3]->progressState->activeSelf()) << "all found: the completed look";
    EXPECT_TRUE(buttons[3]->readyState->activeSelf());
    EXPECT_EQ(buttons[4]->progressText->text, "0 %");
    EXPECT_EQ(buttons[9]->progressText->text, "0 %") << "never entered";
}

// Progress stored for level 2 belongs to a main word the set no longer has there: at
// start it is set aside, so the menu shows the new level unplayed; level 1 keeps its own.
TEST_F(MenuSceneTest, ProgressOfALevelWhoseMainWordChangedIsNotShown) {
    // The second line is the one that matters: its main word is "грамматика", while the progress
    // stored below for that level belongs to "программа".
    WriteLevels({"театр\tтетя тест", "грамматика\tмама рама", "слово\tлов"});
    PlayerPrefs::SetInt("LevelType", int32_t(LevelType::Ios));
    // Both levels get one found word of two, so a share that is kept shows as 0.5 and one set
    // aside as 0.
    for (const auto& [level, mainWord, found] : {std::tuple{0, "театр", "тетя "}, std::tuple{1, "программа", "рама "}}) {
        const std::string n = std::to_string(level);
        PlayerPrefs::SetString("mainWord" + n, mainWord);
        PlayerPrefs::SetString("words" + n, found);
        PlayerPrefs::SetInt("openWords" + n, 1);
        PlayerPrefs::SetInt("numberOfWords" + n, 2);
    }
    OpenMenu();
    auto buttons = Buttons();
    EXPECT_FLOAT_EQ(buttons[0]->progressSlider->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(buttons[1]->progressSlider->fillAmount, 0.f);
    // The old value moves under a key made of "aside", the old main word and the old key, so it
    // cannot be mixed up with the new level's progress.
    EXPECT_EQ(PlayerPrefs::GetInt("aside.программа.openWords1"), 1) << "kept aside, not lost";
    EXPECT_EQ(PlayerPrefs::GetString("mainWord1"), "грамматика");
}

TEST_F(MenuSceneTest, TappingALevelStoresItSendsTheEventAndLoadsIt) {
    WriteLevels(Levels(20));
    OpenMenu();
    EXPECT_EQ(Application::title(), "Выбор уровня — Слова") << "the window names the screen";
    ui().Tap(Buttons()[5]->gameObject());
    // The stored number and the event's value count from 0, so the sixth button gives 5, while
    // both titles below say 6.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    const auto& events = sdk::Analytics::RecordedEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Level");
    EXPECT_EQ(std::get<std::int64_t>(events.back().params.at("Value")), 5);
    // The scene change takes some frames. The loop stops once "main" is active, and the three
    // frames after it let the level fill in its title.
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name() != std::string("main"); ++i) ui().RunFrames();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "main");
    ui().RunFrames(3);
    EXPECT_EQ(Label("LevelTitle"), "УРОВЕНЬ 6");
    EXPECT_EQ(Application::title(), "Уровень 6 — Слова");
}

TEST_F(MenuSceneTest, WheelArrowsAndPageKeysTurnPagesWithinTheSet) {
    struct Case {
        // A case uses either a key or the wheel; the other stays empty and is not injected.
        const char* what;
        int from;
        std::optional<KeyCode> key;
        Vector2 wheel;
        int to;
    };
    // Wheel down and wheel right lead to the next page, wheel up to the one before. On the first
    // and last page a key that points outwards changes nothing.
    const Case cases[] = {
        {"Right", 0, KeyCode::RightArrow, {}, 1},       {"Down", 0, KeyCode::DownArrow, {}, 1},
        {"PageDown", 1, KeyCode::PageDown, {}, 2},      {"Left", 1, KeyCode::LeftArrow, {}, 0},
        {"PageUp", 2, KeyCode::PageUp, {}, 1},          {"Home", 2, KeyCode::Home, {}, 0},
        {"End", 0, KeyCode::End, {}, 2},                {"Right on the last page", 2, KeyCode::RightArrow, {}, 2},
        {"Left on the first page", 0, KeyCode::LeftArrow, {}, 0},
        {"wheel down", 0, std::nullopt, {0, -1}, 1},    {"wheel up", 1, std::nullopt, {0, 1}, 0},
        {"wheel right", 1, std::nullopt, {1, 0}, 2},
    };
    WriteLevels(Levels(40));
    OpenMenu();
    auto* scroll = ui().FindComponent<ScrollController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->CurrentPage(c.from);
        // Lets the animation to the starting page finish, so that the input below meets a menu at
        // rest.
        ui().RunFrames(20);
        if (c.key) world->input().InjectKeyDown(*c.key);
        if (c.wheel != Vector2{}) world->input().InjectScroll(c.wheel);
        ui().RunFrames();
        // No frame follows the release here; it is taken in by the frames of the next round.
        if (c.key) world->input().InjectKeyUp(*c.key);
        EXPECT_EQ(scroll->currentPage, c.to);
        EXPECT_TRUE(ui().FindComponent<PaginatorsController>()->paginators[size_t(c.to)]->isOn());
    }
}

TEST_F(MenuSceneTest, ContinueOpensTheLastLevelPlayedWhenItIsInTheSet) {
    WriteLevels(Levels(40));
    OpenMenu();
    // The button needs a stored level that exists in the set: none is stored at first, then 99
    // lies outside the 40 levels, and 5 is the first that qualifies.
    EXPECT_EQ(ui().Find("BtnContinue"), nullptr) << "nothing played yet";
    PlayerPrefs::SetInt("level", 99);
    OpenMenu();
    EXPECT_EQ(ui().Find("BtnContinue"), nullptr) << "a level outside the set";
    PlayerPrefs::SetInt("level", 5);
    OpenMenu();
    ASSERT_NE(ui().Find("BtnContinue"), nullptr);
    EXPECT_EQ(ui().FindComponent<ContinueButton>()->caption->text, "Продолжить: уровень 6");
    ui().Tap("BtnContinue");
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name() != std::string("main"); ++i) ui().RunFrames();
    ui().RunFrames(3);
    EXPECT_EQ(Label("LevelTitle"), "УРОВЕНЬ 6");
    EXPECT_EQ(sdk::Analytics::RecordedEvents().back().name, "Level");
}

TEST_F(MenuSceneTest, SettingsTurnSoundOffAndResetProgressOnlyWhenConfirmed) {
    WriteLevels(Levels(20));
    PlayerPrefs::SetInt("LevelType", 1);
    PlayerPrefs::SetInt("review", 1);
    // Progress of level 3 and the seven tips are what the reset has to remove; LevelType and
    // review are what it has to leave.
    PlayerPrefs::SetString("words3", "тетя ");
    PlayerPrefs::SetInt("numberOfWords3", 2);
    PlayerPrefs::SetInt("openWords3", 1);
    PlayerPrefs::SetInt("help", 7);
    OpenMenu();
    ui().Tap("BtnSettings");
    ui().Tap("BtnSound");
    EXPECT_FALSE(PlayerPrefs::GetBool("sound"));
    EXPECT_EQ(ui().FindComponent<PopupSettingsView>()->soundCaption->text, "Звук: выключен");
    ui().Tap("BtnExplain");
    ui().Tap("BtnMotion");
    // Both settings start switched off, so one tap turns them on, while sound starts on and is off
    // after its tap.
    EXPECT_EQ(ui().FindComponent<PopupSettingsView>()->explainCaption->text, "Объяснять, почему слово не подошло: да");
    EXPECT_EQ(ui().FindComponent<PopupSettingsView>()->motionCaption->text, "Меньше движения: да");
    ui().Tap("BtnReset");
    // The question whether to reset is open now. Return must neither confirm it nor lose the
    // stored words, so a stray key costs no progress.
    PressReturn();
    EXPECT_NE(ui().Find("BtnConfirmReset"), nullptr) << "Return never confirms a reset";
    ui().Tap("BtnCancelReset");
    EXPECT_EQ(PlayerPrefs::GetString("words3"), "тетя ") << "cancelled";
    // With the question cancelled, Return belongs to the settings again and closes them.
    PressReturn();
    EXPECT_EQ(ui().FindComponent<PopupSettingsView>(), nullptr) << "Return closes the settings";
    ui().Tap("BtnSettings");
    ui().Tap("BtnReset");
    ui().Tap("BtnConfirmReset");
    for (const char* gone : {"words3", "numberOfWords3", "openWords3", "help"})
        EXPECT_FALSE(PlayerPrefs::HasKey(gone)) << gone;
    EXPECT_EQ(PlayerPrefs::GetInt("LevelType"), 1) << "the same set is played again";
    EXPECT_TRUE(PlayerPrefs::HasKey("review")) << "the rating stays";
    EXPECT_TRUE(PlayerPrefs::GetBool("howToSeen")) << "the how-to does not come back";
    // The comparison gives the expected value: false for sound, which was turned off above, and
    // true for the two that were turned on.
    for (const char* setting : {"sound", "explainWords", "reducedMotion"})
        EXPECT_EQ(PlayerPrefs::GetBool(setting), std::string(setting) != "sound") << setting << ": settings stay";
    ui().RunFrames(200);
    // The buttons are looked up after the frames, so the figure is read from the menu as it stands
    // after the reset.
    EXPECT_EQ(Buttons()[3]->progressText->text, "0 %") << "the menu shows the reset";
}

// The first start: the how-to covers the menu, turns its steps with Дальше,
// offers explanations on the last one, and never comes back by itself; the
// menu's button and F1 bring it back from its first step, Пропустить leaves it.
TEST_F(MenuSceneTest, TheFirstStartShowsTheHowToOnceAndItsButtonOrF1ShowItAgain) {
    WriteLevels(Levels(20));
    // The how-to opens by itself only while this key is missing, so it has to go before the menu
    // loads.
    PlayerPrefs::DeleteKey("howToSeen");
    OpenMenu();
    auto* howTo = ui().FindComponent<PopupHowToView>();
    ASSERT_NE(howTo, nullptr) << "shown at the first start";
    EXPECT_EQ(Label("Counter"), "1 из 3");
    // Aims at a level button under the popup. If the tap got through, "main" would be active after
    // the frames that follow.
    ui().Tap(Buttons()[0]->gameObject());
    ui().RunFrames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("menu")) << "the level buttons lie under it";
    for (const char* step : {"Step2", "Step3"}) {
        ui().Tap("BtnHowToNext");
        EXPECT_NE(ui().Find(step), nullptr) << step;
        EXPECT_EQ(ui().Find("Step1"), nullptr) << "one step at a time";
    }
    EXPECT_EQ(Label("Counter"), "3 из 3");
    // On the last step the button no longer turns a page, and its caption says so.
    EXPECT_EQ(howTo->nextCaption->text, "Играть");
    EXPECT_EQ(howTo->explainCaption->text, "Объяснять, почему слово не подошло: нет");
    ui().Tap("BtnHowToExplain");
    // The same key that the settings popup switches, so a choice made here holds there too.
    EXPECT_TRUE(PlayerPrefs::GetBool("explainWords"));
    EXPECT_EQ(howTo->explainCaption->text, "Объяснять, почему слово не подошло: да");
    ui().Tap("BtnHowToNext");
    EXPECT_EQ(ui().FindComponent<PopupHowToView>(), nullptr) << "Играть leaves it";

    // Going through the how-to once is enough: the next load of the menu must not open it.
    OpenMenu();
    EXPECT_EQ(ui().FindComponent<PopupHowToView>(), nullptr) << "shown once";
    ui().Tap("BtnHowTo");
    ASSERT_NE(ui().FindComponent<PopupHowToView>(), nullptr);
    EXPECT_NE(ui().Find("Step1"), nullptr) << "from the first step";
    ui().Tap("BtnHowToSkip");
    EXPECT_EQ(ui().FindComponent<PopupHowToView>(), nullptr);
    world->input().InjectKeyDown(KeyCode::F1);
    ui().RunFrames();
    world->input().InjectKeyUp(KeyCode::F1);
    EXPECT_NE(ui().FindComponent<PopupHowToView>(), nullptr) << "F1";
}

TEST_F(MenuSceneTest, FillersCannotBeTapped) {
    // 18 levels make two pages of 16, so the last 14 of the 32 buttons are fillers.
    WriteLevels(Levels(18));
    OpenMenu();
    ItemLevel* filler = Buttons().back();
    ASSERT_FALSE(filler->button->interactable);
    ui().Tap(filler->gameObject());
    // A tap on a level stores its number, so a missing key shows that the filler took none.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(MenuSceneTest, SoftMaskOnlyOnScreensTwiceAsWideAsTall) {
    WriteLevels(Levels(16));
    for (const auto& screen : testing_support::kScreenShapes) {
        world->screen().SetSize(screen.width, screen.height);
        // Reloads the menu after the size is set, so the mask is judged on a scene loaded for that
        // screen.
        OpenMenu();
        EXPECT_EQ(ui().Find("LevelsMask")->GetComponent<SoftMask>()->enabled(), screen.tooWide) << screen.Name();
    }
}

TEST_F(MenuSceneTest, ListsEveryShippedLevelOfTheSetPlayed) {
    // Points the levels at the shipped content instead of lines written by the test. The checks
    // below use lower bounds, so the set can grow without a change here.
    LevelContent::folder = std::filesystem::path(WORDGAME_CONTENT_DIR) / "levels";
    OpenMenu();
    auto* menu = ui().FindComponent<MainMenuController>();
    EXPECT_GE(menu->levelCount, 600);
    EXPECT_GE(menu->levelCountAndroid, 600);
    // Adding 15 before the division rounds up: 600 levels would give 615 / 16 = 38 pages, and so
    // 608 buttons with the fillers.
    int pages = (menu->levelCount + 15) / 16;
    EXPECT_EQ(int(Buttons().size()), pages * 16);
}

}  // namespace
