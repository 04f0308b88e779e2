/*
 * Plays the classic scenes through simulated taps, drags and frames, then checks what the player
 * sees against the saved progress and the shared word state. Tests write level lines and
 * preferences first and enter the level afterwards, because the scene builds itself from them.
 * Helpers locate letter buttons, pages, page switches and word boxes by tag or name. Effects that
 * the scene applies in its frame update need at least one more frame before they can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/classic/ClassicColors.h"
#include "game/classic/clickSwitch.h"
#include "game/classic/clickWord.h"
#include "game/classic/game.h"
#include "game/classic/help.h"
#include "game/classic/menu.h"
#include "game/classic/resolution.h"
#include "game/services/appodeal.h"
#include "game/shell/ItemLevel.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/main.h"
#include "game/state/words.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/remote/RemoteSettings.h"
#include "tests/game/LevelSceneFixture.h"

using namespace engine;
using namespace wordgame;

namespace {



// Puts the system's decimal separator into an expected text, so the percentages match on a machine
// that writes 66,7% as well as on one that writes 66.7%.
std::string Decimal(const char* text) {
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '.', SystemInfo::decimalSeparator());
    return shown;
}

class ClassicSceneTest : public testing_support::LevelSceneFixture {
protected:
    ClassicSceneTest() {
        UseClassicScenes();
        network.SetLoadDelay(0);
        sdk::AdMediation::Install(&network);
    }
    ~ClassicSceneTest() override {
        // Scene objects go while the ad network they may use is still installed. The network is a
        // member and would otherwise be destroyed with its address still registered.
        world.reset();
        sdk::AdMediation::Install(nullptr);
    }

    // Taps the first still-usable main-word button of each letter, in order.
    void TapClassicLetters(const std::string& word) {
        // The word is split into characters, not bytes, as a Cyrillic letter takes two bytes in
        // UTF-8.
        for (const std::string& letter : text::Utf8::Characters(word)) {
            GameObject* free = nullptr;
            // The buttons are searched again for each letter because a tap uses one up: the second
            // "м" of "мама" must land on another button.
            for (GameObject* button : GameObject::FindGameObjectsWithTag("mainA"))
                if (button->GetChild(0).GetComponent<Text>()->text == letter &&
                    button->GetComponent<Button>()->enabled()) {
                    free = button;
                    break;
                }
            ASSERT_NE(free, nullptr) << "no usable button for " << letter;
            ui().Tap(*free);
        }
    }
    void Find(const std::string& word) {
        TapClassicLetters(word);
        ui().Tap("BtnCheck");
    }
    static std::vector<GameObject*> Pages() {
        std::vector<GameObject*> pages;
        for (auto& page : *main::panels) pages.push_back(page.get());
        return pages;
    }
    static GameObject* ShownPage() {
        for (GameObject* page : Pages())
            if (page->activeSelf()) return page;
        return nullptr;
    }
    static std::vector<GameObject*> Switches() {
        auto found = GameObject::FindGameObjectsWithTag("switch");
        // Sorted by id, so that an index into the result is also the page number, whatever order
        // the tag search gives.
        std::sort(found.begin(), found.end(), [](GameObject* a, GameObject* b) {
            return a->GetComponent<clickSwitch>()->id < b->GetComponent<clickSwitch>()->id;
        });
        return found;
    }
    static Color SwitchColour(size_t index) { return Switches().at(index)->GetComponent<Image>()->color; }
    // The boxes of a word row, found or not, by the word's page position.
    static std::vector<GameObject*> BoxesOf(const std::string& word) {
        std::vector<GameObject*> boxes;
        // The colon keeps a word from matching a longer one that begins with it. Inactive objects
        // are included, so boxes on hidden pages are found too.
        for (GameObject* object : GameObject::AllSceneObjects(true))
            if (object->name().starts_with(word + ":") && object->parent() && object->parent()->parent())
                boxes.push_back(object);
        return boxes;
    }
    // Two signs must agree: the letter inside is active and the box no longer carries the tag "A".
    static bool BoxOpen(const GameObject& box) { return box.GetChild(0).activeSelf() && !box.CompareTag("A"); }
    void SwipeBy(float dx) {
        Vector2 from{540, 900};
        ui().Drag(from, {from.x + dx, from.y}, 4);
    }
    help& TipButton() const { return *ui().FindComponent<help>(); }

    sdk::SimulatedAdNetwork network;
};

TEST_F(ClassicSceneTest, FoundWordIsStoredCountedAndLettersReleased) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    EXPECT_EQ(Label("Stats"), "0 / 5");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("mainA").size(), 10u);

    TapClassicLetters("мама");
    EXPECT_EQ(Label("ComposedWord"), "мама");
    EXPECT_EQ(main::searchWord, "мама");
    ui().Tap("BtnCheck");
    EXPECT_EQ(words::search("мама"), nullptr);
    EXPECT_NE(ui().Find("XXXXX"), nullptr);
    // The boxes keep the word in their names after the find, so they can still be reached here
    // although the word search no longer returns it.
    for (GameObject* box : BoxesOf("мама")) {
        EXPECT_TRUE(BoxOpen(*box));
        EXPECT_EQ(box->GetChild(0).GetComponent<Text>()->color, ClassicColors::kFoundWord);
        EXPECT_EQ(box->GetChild(0).GetComponent<Text>()->fontStyle, FontStyle::Bold);
    }
    // Found words are saved per level, each followed by a space; the number in the key is the
    // level's zero-based index.
    EXPECT_EQ(PlayerPrefs::GetString("words0"), "мама ");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
    EXPECT_EQ(main::getToHelp(), 1);
    EXPECT_EQ(Label("Stats"), "1 / 5");
    EXPECT_EQ(Label("ComposedWord"), "") << "the scene empties the label with the check";
    for (GameObject* button : GameObject::FindGameObjectsWithTag("mainA"))
        EXPECT_TRUE(button->GetComponent<Button>()->enabled());

    Find("мир");  // not a target: only released
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
    EXPECT_EQ(main::searchWord, "");
}

TEST_F(ClassicSceneTest, RowsFillPagesOfTwentyInGroupsOfFive) {
    struct Case {
        int targets;
        size_t pages;
        bool switchShown;
        std::vector<size_t> firstPageGroups;
    };
    // Seven words fill one group of five and leave two in the next, twenty fill four groups
    // exactly, and the twenty-first opens a second page, which is also when the switches appear.
    for (const Case& c : {Case{7, 1, false, {5, 2, 0, 0}}, Case{20, 1, false, {5, 5, 5, 5}},
                          Case{21, 2, true, {5, 5, 5, 5}}}) {
        WriteLevels({LevelWithTargets(c.targets)});
        EnterLevel(0);
        ASSERT_EQ(main::panels->size(), c.pages) << c.targets;
        std::vector<size_t> groups;
        for (size_t i = 0; i < 4; ++i) groups.push_back(Pages()[0]->GetChild(i).childCount());
        EXPECT_EQ(groups, c.firstPageGroups) << c.targets;
        EXPECT_EQ(ui().Find("switchButton") != nullptr, c.switchShown) << c.targets;
        EXPECT_EQ(Switches().size(), c.switchShown ? c.pages : 0) << c.targets;
        EXPECT_EQ(PlayerPrefs::GetInt("numberOfWords0"), c.targets);
        if (c.pages == 2) {
            EXPECT_EQ(Pages()[1]->name(), "panel1");
            EXPECT_FALSE(Pages()[1]->activeSelf());
            EXPECT_EQ(Pages()[1]->GetChild(0).childCount(), 1u) << "word 21 alone in the first group of page 1";
            EXPECT_EQ(Switches()[1]->GetComponent<clickSwitch>()->id, 1);
            EXPECT_EQ(SwitchColour(1), ClassicColors::kGrey);
        }
        // Leaves the level and gives the change of scene time to finish, so the next case is built
        // from its own level file.
        ui().PressBack();
        ui().RunFrames(200);
    }
}

TEST_F(ClassicSceneTest, WordOnAnotherPageTurnsThereAndSwitchesFollow) {
    WriteLevels({LevelWithTargets(21)});
    EnterLevel(0);
    std::string word21 = words::allWords->rbegin()->first;  // any word of page 1 will do
    // A row sits in a group and the group in a page, hence the two parents. The words are not
    // ordered by page, so the one on the second page has to be searched for.
    for (auto& [word, row] : *words::allWords)
        if (row->parent()->parent() == Pages()[1]) word21 = word;
    Find(word21);
    EXPECT_EQ(ShownPage(), Pages()[1]);
    EXPECT_EQ(main::currentPage.get(), Pages()[1]);
    // The switch's colour tells how its page was reached: a find gives the found-word colour, and
    // a tap on the switch below gives the shown-page colour.
    EXPECT_EQ(SwitchColour(1), ClassicColors::kFoundWord);
    EXPECT_EQ(SwitchColour(0), ClassicColors::kGrey);

    ui().Tap(*Switches()[0]);
    EXPECT_EQ(ShownPage(), Pages()[0]);
    EXPECT_EQ(SwitchColour(0), ClassicColors::kShownPage);
    EXPECT_EQ(SwitchColour(1), ClassicColors::kGrey);
}

TEST_F(ClassicSceneTest, SwipesTurnPagesPastTheThresholdAndStopAtTheEnds) {
    WriteLevels({LevelWithTargets(21)});
    EnterLevel(0);
    struct Step {
        float dx;
        size_t shown;
    };
    // Left shows the next page; 50 pixels is not yet a swipe; the last page stays.
    for (const Step& step : {Step{-50, 0}, Step{-51, 1}, Step{-200, 1}, Step{60, 0}, Step{60, 0}}) {
        // The steps share one scene, so each starts on the page where the last one ended: the
        // pages shown are 0, 1, 1, 0, 0.
        Color before = SwitchColour(1);
        SwipeBy(step.dx);
        EXPECT_EQ(ShownPage(), Pages()[step.shown]) << step.dx;
        if (step.dx == -200) {
            EXPECT_EQ(SwitchColour(1), before) << "a swipe past the end keeps the colours";
        }
    }
}

TEST_F(ClassicSceneTest, TipModeOpensLettersAndTheLastOneFindsTheWord) {
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 5);
    EnterLevel(0);
    ui().Tap("help");
    // The flag is inverted: false means that tip mode is on.
    EXPECT_FALSE(TipButton().k) << "tip mode on";
    for (GameObject* box : BoxesOf("тик")) {
        EXPECT_TRUE(box->GetComponent<Button>()->enabled());
        EXPECT_EQ(box->GetComponent<Image>()->sprite, TipButton().activeButton);
    }
    // Each opened letter costs one tip, so the three letters take the count from 5 to 2. Each is
    // saved as word:letter, and the last one completes the word exactly as a composed find would.
    for (GameObject* box : BoxesOf("тик")) ui().Tap(*box);
    EXPECT_EQ(main::getHelp(), 2);
    EXPECT_EQ(PlayerPrefs::GetString("help0"), "тик:т тик:и тик:к ");
    EXPECT_EQ(PlayerPrefs::GetString("words0"), "тик ") << "the last letter opened the word";
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
    EXPECT_EQ(main::getToHelp(), 1);
    EXPECT_EQ(Label("Canvas/SafeArea/help/Count"), "2");
}

TEST_F(ClassicSceneTest, ATipOnARepeatedLetterOpensItsFirstBoxAfterARestart) {
    WriteLevels({"грамматика\tмама"});
    EnterLevel(0);
    ui().Tap("help");
    // Index 2 is the second "м". Both boxes share the key "мама:м", so the saved tip cannot tell
    // which of them was opened.
    GameObject* secondM = BoxesOf("мама")[2];
    ui().Tap(*secondM);
    EXPECT_EQ(words::letters->at("мама:м").size(), 1u);
    EXPECT_EQ(words::searchLetter("мама:м"), secondM) << "the first entry of the key went, whichever box opened";

    // After the restart the saved key opens the first box stored under it, so the open letter
    // moves from the third box to the first.
    RestartAndEnter(0);
    std::vector<GameObject*> boxes = BoxesOf("мама");
    EXPECT_TRUE(BoxOpen(*boxes[0]));
    EXPECT_FALSE(BoxOpen(*boxes[2]));
}

TEST_F(ClassicSceneTest, OutOfTipsTheButtonOffersMore) {
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 1);
    sdk::RemoteSettings::Fetch({{"ReviewInGame", true}});
    EnterLevel(0);
    ui().Tap("help");
    // Spends the only tip. Tip mode ends in the frame update and not in the tap, so a frame has to
    // run before the checks.
    ui().Tap(*BoxesOf("мат")[0]);
    ui().RunFrames(1);
    EXPECT_TRUE(TipButton().k) << "running out of tips ends tip mode on the next frame";
    EXPECT_EQ(ui().Find("help")->GetComponent<Image>()->sprite, TipButton().help2);
    EXPECT_EQ(Label("Canvas/SafeArea/help/Count"), "+");
    EXPECT_FALSE(BoxesOf("мат")[1]->GetComponent<Button>()->enabled());

    ui().Tap("help");
    ASSERT_NE(ui().Find("addHelp"), nullptr);
    EXPECT_TRUE(TipButton().k) << "tip mode stays off";
    EXPECT_NE(ui().Find("Canvas/addHelp/BtnRate"), nullptr);
    PlayerPrefs::SetInt("review", 1);
    ui().RunFrames(1);
    EXPECT_EQ(ui().Find("Canvas/addHelp/BtnRate"), nullptr) << "rated: the offer goes";
}

TEST_F(ClassicSceneTest, RatingOfferHiddenWhenTheRemoteSettingIsOff) {
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 0);
    sdk::RemoteSettings::Fetch({{"ReviewInGame", false}});
    EnterLevel(0);
    ui().Tap("help");
    // The offer is shown by force, so its absence a frame later proves that the update hides it,
    // not merely that nothing showed it.
    ui().Find("Canvas/addHelp/BtnRate", true)->SetActive(true);
    ui().RunFrames(1);
    EXPECT_EQ(ui().Find("Canvas/addHelp/BtnRate"), nullptr);
}

// The size shrinks in steps: 16 up to 8 tips, 13 from 9 to 99, 10 from 100 to 999 and 8 from 1000.
// The cases sit on both sides of each step.
TEST_F(ClassicSceneTest, TipCountFontSizes) {
    for (auto [tips, size] : std::vector<std::pair<int, int>>{
             {-1, 16}, {8, 16}, {9, 13}, {99, 13}, {100, 10}, {150, 10}, {999, 10}, {1000, 8}})
        EXPECT_EQ(help::FontSizeFor(tips), size) << tips;
}

TEST_F(ClassicSceneTest, SixthWordGrantsATipWithinAFrame) {
    WriteLevels({kGrammar});
    // Five words are already counted towards a tip, so the next find is the sixth: the counter
    // returns to 0 and the tips rise from the starting 3 to 4.
    PlayerPrefs::SetInt("toHelp", 5);
    EnterLevel(0);
    Find("мама");
    ui().RunFrames(1);
    EXPECT_EQ(main::getToHelp(), 0);
    EXPECT_EQ(main::getHelp(), 4);
}

TEST_F(ClassicSceneTest, InterstitialsOnReentryAndAfterTheInterval) {
    WriteLevels({kGrammar});
    appodeal::Instance()->Init();
    // The load delay is zero, but the advert still needs frames to arrive. It has to be ready
    // before the level, or its absence there would prove nothing.
    ui().RunFrames(2);
    ASSERT_TRUE(network.IsLoaded(sdk::Interstitial));
    EnterLevel(0);
    EXPECT_EQ(game::timeLessAd, game::kFirstAdAfter) << "no advert in the first level of a run";
    EXPECT_FALSE(network.currentlyShowing());

    ReenterLevel(0);
    // Fifteen frames, a quarter of a second, are enough for the advert on re-entry.
    ui().RunFrames(int(0.25 * 60));
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Show Ad"));
    EXPECT_EQ(network.currentlyShowing(), std::optional<sdk::AdKind>(sdk::Interstitial));
}

TEST_F(ClassicSceneTest, BrokenInputGoesBackToTheMenu) {
    struct Case {
        std::vector<std::string> lines;
        int level;
        const char* logged;
    };
    // The first two cases ask for a level past the end and one before the start. In the third,
    // level 0 has a sound line of its own, yet the broken second line still keeps it from opening.
    for (const Case& c : {Case{{kGrammar}, 3, "Level 3 cannot be built"}, Case{{kGrammar}, -1, "Level -1 cannot be built"},
                          Case{{kGrammar, "без табуляции"}, 0, "ios.txt:2: no tab"}}) {
        log.Expect(LogLevel::Error, c.logged);
        WriteLevels(c.lines);
        SceneManager::LoadScene("menu");
        ui().RunFrames(3);
        PlayerPrefs::SetInt("level", c.level);
        SceneLoaderController::Instance()->LoadLevel();
        ui().RunFrames(20);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu") << c.logged;
        EXPECT_NE(ui().FindComponent<menu>(), nullptr) << "the classic menu";
    }
    log.Allow(LogLevel::Error, "cannot be built");
}

TEST_F(ClassicSceneTest, MenuListsPagesOfTwentyFourWithProgress) {
    std::vector<std::string> lines(25, kGrammar);
    WriteLevels(lines);
    PlayerPrefs::SetInt("numberOfWords1", 3);
    PlayerPrefs::SetInt("openWords1", 2);
    PlayerPrefs::SetInt("numberOfWords2", 0);  // a broken count never divides by zero
    PlayerPrefs::SetInt("openWords2", 1);
    // Levels count from zero, so 24 is the one labelled 25, alone on the second page after 24 full
    // places.
    PlayerPrefs::SetInt("level", 24);
    SceneManager::LoadScene("menu");
    ui().RunFrames(3);
    ASSERT_EQ(main::panels->size(), 2u);
    EXPECT_EQ(Pages()[0]->childCount(), 24u);
    EXPECT_EQ(Pages()[1]->childCount(), 1u);
    EXPECT_EQ(ShownPage(), Pages()[1]) << "level 25 is on the second page";
    EXPECT_EQ(Pages()[1]->GetChild(0).GetChild(0).GetComponent<Text>()->text, "25");
    // Two of three words give 66.7%. Level 0 has no saved count, and level 2 has a count of zero
    // with one word open; both show 0%.
    EXPECT_EQ(menu::ProgressText(1), Decimal("66.7%"));
    EXPECT_EQ(menu::ProgressText(0), "0%");
    EXPECT_EQ(menu::ProgressText(2), "0%");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("version"), 2.7f);

    SwipeBy(100);
    EXPECT_EQ(ShownPage(), Pages()[0]);
    // The second entry of the first page is level 1, which the tap stores before the scene
    // changes.
    ui().Tap(Pages()[0]->GetChild(1));
    ui().RunFrames(200);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "main");
    EXPECT_NE(ui().FindComponent<game>(), nullptr);
}

TEST_F(ClassicSceneTest, ProgressMadeInTheClassicFrontShowsInTheMainOne) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    Find("мама");
    ui().Tap("help");
    ui().Tap(*BoxesOf("рама")[0]);
    std::string classicProgress = menu::ProgressText(0);

    // Only the saved preferences carry over the restart, so what the main front shows must come
    // from what the classic one stored.
    UseMainScenes();
    RestartAndEnter(0);
    EXPECT_EQ(Label("OpenWords"), "1");
    ASSERT_NE(CellOf("мама"), nullptr);
    EXPECT_TRUE(CellOf("мама")->IsOpen());
    EXPECT_TRUE(CellOf("рама")->Letters[0]->IsOpen());
    EXPECT_EQ(main::getHelp(), 2);
    // One word of five is 20% in both fronts, but the main one writes a space before the sign.
    EXPECT_EQ(ItemLevel::PercentText(1.f / 5) , Decimal("20 %"));
    EXPECT_EQ(classicProgress, Decimal("20%"));
}

TEST_F(ClassicSceneTest, ResolutionDeepensOnlyNarrowScreens) {
    // Only 16:9 keeps the depth at 0. Both 4:3, about 1.33 wide to high, and an upright 9:16 get
    // the deeper value.
    for (auto [width, height, depth] :
         std::vector<std::tuple<int, int, float>>{{1920, 1080, 0.f}, {1280, 960, resolution::kDepth}, {1080, 1920, resolution::kDepth}}) {
        world->screen().SetSize(width, height);
        GameObject& object = GameObject::Create("Camera");
        auto& rect = object.AddComponent<RectTransform>();
        object.AddComponent<resolution>();
        ui().RunFrames(1);
        EXPECT_FLOAT_EQ(rect.depth, depth) << width << "x" << height;
        // Removed so that the next size is met by a new component and not by one that has already
        // run.
        Object::Destroy(object);
    }
}

}  // namespace
