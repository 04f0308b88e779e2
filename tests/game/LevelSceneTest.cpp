/*
 * Plays levels through the real scenes. A test usually writes its level lines, sets stored values,
 * enters the level, then acts by taps, drags or injected input and compares labels, cells, the
 * static state in main and words, and PlayerPrefs. Stored values such as help or toHelp go in
 * before EnterLevel when the level is to start from them. Injected keys and text take effect only
 * once frames have run. Entering a level again builds its scene anew, so cells and letters are
 * looked up after that and not kept across it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <fstream>
#include <sstream>

#include "engine/core/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UI.h"
#include "game/level/GameController.h"
#include "game/level/PaginatorsController.h"
#include "game/level/RussianLayout.h"
#include "game/level/ScrollController.h"
#include "game/level/TipHint.h"
#include "game/shell/PlatformUtil.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/LevelContent.h"
#include "game/state/main.h"
#include "game/state/words.h"
#include "tests/game/LevelSceneFixture.h"
#include "tests/game/ScreenShapes.h"

using namespace engine;
using namespace wordgame;

namespace {



// Holds no pointers to scene objects: the helpers look them up at each call, so they stay usable
// after a level is left and entered again.
class LevelSceneTest : public testing_support::LevelSceneFixture {
protected:
    // Looks only at cells whose object is named "XXXXX". The result is false both for a word still
    // closed and for one the level does not have, so a false alone does not show that the word is
    // there.
    bool Opened(const std::string& word) const {
        for (ItemWord* cell : Cells())
            if (cell->gameObject().name() == "XXXXX" && cell->Word() == word) return cell->IsOpen();
        return false;
    }
    int OpenedLetters(const std::string& word) const {
        int opened = 0;
        for (auto& letter : CellOf(word)->Letters) opened += letter->IsOpen();
        return opened;
    }
    // Reads the file on disk, not the values in memory, so a test can tell a value that was merely
    // set from one that was flushed. A file that cannot be opened gives an empty string.
    std::string SavedFile() const {
        std::ifstream in(preferences->FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Dereferences what it finds, so it needs a loaded scene with a ScrollController in it.
    ScrollController& Scroller() const { return *ui().FindComponent<ScrollController>(); }
    // Runs frames between down and up, so the scene sees the press and the release at different
    // moments, and again after the release, so nothing is left held for the next step.
    void PressKey(KeyCode key) {
        world->input().InjectKeyDown(key);
        ui().RunFrames();
        world->input().InjectKeyUp(key);
        ui().RunFrames();
    }
    // Taps a tip-state letter of the word: the one at `index`.
    void TapTipLetter(const std::string& word, size_t index) {
        // The letter must be showing its TipState, which takes a tap on BtnUse first and at least
        // one tip left. An index past the word's end throws from at().
        ui().Tap(*CellOf(word)->Letters.at(index)->TipState);
    }
};

TEST_F(LevelSceneTest, ComposedTargetWordOpensAndCounts) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    EXPECT_EQ(Label("LevelTitle"), "УРОВЕНЬ 1");
    EXPECT_EQ(Label("MaxWords"), "5");
    // One button for each letter of "грамматика", repeats included: г, р, а, м, м, а, т, и, к, а.
    EXPECT_EQ(MainLetters().size(), 10u);
    EXPECT_EQ(MainLetters()[0]->letterText->text, "Г");

    TapLetters("мама");
    EXPECT_EQ(Label("ComposedWord"), "МАМА");
    // The label shows capitals while searchWord keeps lower case, the form in which the level file
    // has its words.
    EXPECT_EQ(main::searchWord, "мама");
    Check();
    EXPECT_TRUE(Opened("мама"));
    // A found word leaves the searchable words, which is why composing it a second time counts as
    // nothing.
    EXPECT_EQ(words::SearchWord("мама"), nullptr);
    // Found words are stored one after another, each followed by a space, so the trailing space
    // belongs to the format.
    EXPECT_EQ(PlayerPrefs::GetString("words0"), "мама ");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
    // This counts found words towards the next free tip; the sixth one turns into a tip and sets
    // it back to 0.
    EXPECT_EQ(main::getToHelp(), 1);
    EXPECT_EQ(Label("OpenWords"), "1");
    EXPECT_EQ(Label("ComposedWord"), "");
    for (auto* letter : MainLetters()) EXPECT_TRUE(letter->button->interactable);
}

TEST_F(LevelSceneTest, NonTargetFoundAgainAndEmptyOnlyClear) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    Compose("рама");
    // Three ways to gain nothing: "грамм" can be composed but is no target, "рама" was found just
    // before, and the empty string taps no letter at all. The count must stay at 1 and the stored
    // words must not get a second "рама".
    for (const char* attempt : {"грамм", "рама", ""}) {
        SCOPED_TRACE(attempt);
        TapLetters(attempt);
        Check();
        EXPECT_EQ(main::searchWord, "");
        EXPECT_EQ(Label("ComposedWord"), "");
        EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("words0"), "рама ");
    }
}

TEST_F(LevelSceneTest, BackspaceAndResetReleaseTheirButtons) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    ui().Tap("BtnBackspace");  // nothing composed: nothing happens
    TapLetters("так");
    ui().Tap("BtnBackspace");
    EXPECT_EQ(Label("ComposedWord"), "ТА");
    EXPECT_EQ(main::searchWord, "та");
    // Backspace gave back the к of "так", so т and а are the two buttons still pressed.
    int pressed = 0;
    for (auto* letter : MainLetters()) pressed += !letter->button->interactable;
    EXPECT_EQ(pressed, 2);
    ui().Tap("BtnReset");
    EXPECT_EQ(main::searchWord, "");
    EXPECT_EQ(Label("ComposedWord"), "");
    // Reset must also forget the order in which buttons were pressed; a backspace after it has
    // nothing to take back.
    ui().Tap("BtnBackspace");
    EXPECT_EQ(Label("ComposedWord"), "");
    TapLetters("тик");
    Check();
    EXPECT_TRUE(Opened("тик")) << "after backspace and reset the letters compose again";
}

TEST_F(LevelSceneTest, RepeatedLetterOffersOneButtonPerOccurrence) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    TapLetters("мама");  // two м and two а buttons, each used once
    auto letters = MainLetters();
    int usedM = 0;
    // The condition adds 1 for a pressed м button and 0 for the others. Both are pressed, since
    // "мама" needs м twice.
    for (auto* letter : letters) usedM += letter->Letter() == "м" && !letter->button->interactable;
    EXPECT_EQ(usedM, 2);
    // Taps the first м button directly, because TapLetters would look for a released one and there
    // is none left.
    ui().Tap((*std::find_if(letters.begin(), letters.end(), [](auto* l) { return l->Letter() == "м"; }))->gameObject());
    EXPECT_EQ(main::searchWord, "мама") << "a pressed button does not type again";
}

// Records the effects played; the previous output is back when it goes.
TEST_F(LevelSceneTest, SoundsMarkFoundRefusedTipAndCompletedUnlessTurnedOff) {
    WriteLevels({"ракета\tрак река"});
    // Four tips, one for each letter of "река", so that the whole word can be opened by tips
    // alone.
    PlayerPrefs::SetInt("help", 4);
    testing_support::PlayedSounds sounds;
    EnterLevel(0);
    Check();  // nothing composed: no verdict, no sound
    Compose("рак");
    Compose("ракета");  // the main word is not a target
    ui().Tap("BtnUse");
    TapTipLetter("река", 0);
    PlayerPrefs::SetBool("sound", false);
    TapTipLetter("река", 1);
    PlayerPrefs::SetBool("sound", true);
    TapTipLetter("река", 2);
    TapTipLetter("река", 3);  // the last letter finds the last word
    // "рак" gives "found" and the main word "refused". Of the four tips the second is silent
    // because sound is off, which leaves three "tip". The last of them also finishes the level,
    // and that plays "completed" with no "found" before it.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"found", "refused", "tip", "tip", "tip", "completed"}));
}

TEST_F(LevelSceneTest, TipWithOneLeftEndsTipMode) {
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 1);
    EnterLevel(0);
    ui().Tap("BtnUse");
    EXPECT_TRUE(ui().Find("ActiveFrame"));
    EXPECT_TRUE(CellOf("рама")->Letters[0]->TipState->activeSelf());
    // Spends the single tip on the first а of "рама", so everything below shows the state with no
    // tips left.
    TapTipLetter("рама", 1);
    EXPECT_TRUE(CellOf("рама")->Letters[1]->IsOpen());
    EXPECT_EQ(main::getHelp(), 0);
    // A tip is recorded as word, colon, letter and a space. The position in the word is not part
    // of the record, which matters when the tips are restored.
    EXPECT_EQ(PlayerPrefs::GetString("help0"), "рама:а ");
    EXPECT_NE(SavedFile().find("рама:а"), std::string::npos) << "a tip is flushed at once";
    // With no tips left the button's GetMoreState takes the place of its UseState, and tip mode
    // ends by itself.
    EXPECT_TRUE(ui().Find("GetMoreState"));
    EXPECT_FALSE(ui().Find("UseState"));
    EXPECT_FALSE(ui().Find("ActiveFrame"));
    for (auto* cell : Cells())
        for (auto& letter : cell->Letters) EXPECT_FALSE(letter->TipState->activeSelf());
}

TEST_F(LevelSceneTest, TipModeSaysWhatToDoUnlessAWordIsBeingComposed) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    EXPECT_EQ(Label("TipHint"), "");
    ui().Tap("BtnUse");
    EXPECT_EQ(Label("TipHint"), TipHint::kText);
    // Composing hides the hint but leaves tip mode on: after the reset below the hint is back
    // without another tap on BtnUse.
    TapLetters("ма");
    EXPECT_EQ(Label("TipHint"), "") << "the composed word has its place";
    ui().Tap("BtnReset");
    EXPECT_EQ(Label("TipHint"), TipHint::kText);
    ui().Tap("BtnUse");
    EXPECT_EQ(Label("TipHint"), "") << "tip mode off";
}

TEST_F(LevelSceneTest, TheLastWordFoundShowsTheCompletionWhichLeadsOn) {
    WriteLevels({"ракета\tрак река", "театр\tтетя тест"});
    EnterLevel(0);
    Compose("рак");
    EXPECT_EQ(ui().Find("PopupLevelComplete"), nullptr);
    Compose("река");
    ASSERT_NE(ui().Find("PopupLevelComplete"), nullptr);
    EXPECT_EQ(Label("Summary"), "Найдено слов: 2");
    ui().Tap("BtnCompleteNext");
    // The next level loads over several frames. The loop gives it up to 20 rounds of 10 frames and
    // stops as soon as the title changes; if it never does, the check after the loop fails.
    for (int i = 0; i < 20 && Label("LevelTitle") != "УРОВЕНЬ 2"; ++i) ui().RunFrames(10);
    EXPECT_EQ(Label("LevelTitle"), "УРОВЕНЬ 2");
    // Both words of level 1 are restored as found here, so the level is complete from the start,
    // and yet the popup must stay away.
    ReenterLevel(0);
    EXPECT_EQ(ui().Find("PopupLevelComplete"), nullptr) << "only the moment it is completed";
}

TEST_F(LevelSceneTest, TipWithThreeKeepsTipModeAndTheLastLetterFindsTheWord) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    // A fresh store starts with three tips, exactly the number of letters in "тик".
    EXPECT_EQ(Label("TipsCount"), "3");
    ui().Tap("BtnUse");
    TapTipLetter("тик", 0);
    EXPECT_EQ(Label("TipsCount"), "2");
    EXPECT_TRUE(ui().Find("ActiveFrame")) << "tip mode stays on while tips remain";
    TapTipLetter("тик", 1);
    // The third tip opens the last closed letter and uses up the last tip. The word then counts
    // like a composed one: it is stored in words0 and raises the count of open words.
    TapTipLetter("тик", 2);
    EXPECT_TRUE(Opened("тик"));
    EXPECT_EQ(PlayerPrefs::GetString("words0"), "тик ");
    EXPECT_EQ(Label("OpenWords"), "1");
    EXPECT_EQ(main::getHelp(), 0);
}

TEST_F(LevelSceneTest, SixthFoundWordGrantsATipAndFlushes) {
    WriteLevels({kGrammar});
    // One word short of a tip: the next found word makes six, so help goes from its starting 3 to
    // 4 and toHelp back to 0.
    PlayerPrefs::SetInt("toHelp", 5);
    EnterLevel(0);
    Compose("акт");
    EXPECT_EQ(main::getHelp(), 4);
    EXPECT_EQ(main::getToHelp(), 0);
    // Looks in the file itself: the granted tip must be on disk at once, without waiting for a
    // pause or a quit.
    EXPECT_NE(SavedFile().find("\"toHelp\": {\"int\": 0}"), std::string::npos) << SavedFile();
}

// Counters at the top of their range stay there instead of wrapping round.
TEST_F(LevelSceneTest, ASixthWordFoundWithEveryCounterAtItsTopOverflowsNone) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", kTop);
    PlayerPrefs::SetInt("toHelp", 5);
    PlayerPrefs::SetInt("openWords0", kTop);
    // A count of 2147483647 is far beyond the level's five words, and entering the level logs a
    // warning that names the stored value.
    log.Expect(LogLevel::Warning, R"(Stored "openWords0" is 2147483647)");
    EnterLevel(0);
    // This word is the sixth, so it would add one to help as well as one to the count of open
    // words, both already at the top.
    Compose("акт");
    EXPECT_EQ(main::getHelp(), kTop);
    EXPECT_EQ(Label("TipsCount"), "2147483647");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), kTop);
    // A wrapped counter would be negative and fail here.
    EXPECT_GE(main::getOpenWords(), 1);
}

TEST_F(LevelSceneTest, StoredSixthWordBecomesATipAtStart) {
    WriteLevels({kGrammar});
    // Play itself does not leave a 6 behind, since the sixth word sets the counter to 0. A stored
    // 6 is turned into a tip on the way into the level: 3 becomes 4.
    PlayerPrefs::SetInt("toHelp", 6);
    EnterLevel(0);
    EXPECT_EQ(main::getHelp(), 4);
    EXPECT_EQ(main::getToHelp(), 0);
}

TEST_F(LevelSceneTest, NoTipsLeftOffersMoreAndRatingOnlyBeforeRated) {
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 0);
    EnterLevel(0);
    EXPECT_FALSE(ui().Find("UseState"));
    ui().Tap("BtnGetMore");
    ASSERT_TRUE(ui().Find("PopupGetMoreTips"));
    EXPECT_TRUE(ui().Find("BtnRate"));
    // The full path picks the close button of this very popup.
    ui().Tap("Canvas/Popups/PopupGetMoreTips/Card/BtnClose");
    EXPECT_FALSE(ui().Find("PopupGetMoreTips"));
    // The rating is marked as done while the level stays open, so the popup has to look at
    // "review" each time it opens and not just when the scene loads.
    PlayerPrefs::SetInt("review", 1);
    ui().Tap("BtnGetMore");
    EXPECT_TRUE(ui().Find("PopupGetMoreTips"));
    EXPECT_FALSE(ui().Find("BtnRate"));
}

TEST_F(LevelSceneTest, RestartRestoresFoundWordsAndTipLetters) {
    WriteLevels({"каракатица\tкара карта кит"});
    EnterLevel(0);
    Compose("кит");
    ui().Tap("BtnUse");
    // Two of the three starting tips go to the same letter of the same word, so the store gets
    // "кара:а" twice and one tip is left.
    TapTipLetter("кара", 3);  // the second а
    TapTipLetter("кара", 1);  // the first а
    RestartAndEnter(0);

    EXPECT_TRUE(Opened("кит"));
    EXPECT_EQ(words::SearchWord("кит"), nullptr);
    // Looked up after the restart, because the cells from before it are gone. In "кара" the
    // letters are к 0, а 1, р 2 and а 3.
    auto& letters = CellOf("кара")->Letters;
    EXPECT_TRUE(letters[1]->IsOpen());
    EXPECT_TRUE(letters[3]->IsOpen()) << "two records for а open two occurrences";
    EXPECT_FALSE(letters[0]->IsOpen());
    EXPECT_EQ(Label("OpenWords"), "1");
    EXPECT_EQ(Label("TipsCount"), "1");
}

TEST_F(LevelSceneTest, OneHintRecordOpensTheFirstOccurrenceOnReentry) {
    WriteLevels({"каракатица\tкара карта кит"});
    EnterLevel(0);
    ui().Tap("BtnUse");
    // The record says only "кара:а". On re-entry it opens the first closed а, at index 1, although
    // the tip was spent on index 3.
    TapTipLetter("кара", 3);  // the tip opened the second а
    ReenterLevel(0);
    auto& letters = CellOf("кара")->Letters;
    EXPECT_TRUE(letters[1]->IsOpen()) << "the first closed occurrence is the one restored";
    EXPECT_FALSE(letters[3]->IsOpen());
}

TEST_F(LevelSceneTest, TwentyTargetsFillOnePageAndTwentyOneMakeTwo) {
    struct Case {
        int targets;
        size_t cells;
        int pages;
    };
    // A page holds 20 cells and is filled up to the end: 21 targets need two pages, so 40 cells,
    // of which 19 are fillers.
    for (auto [targets, cells, pages] : {Case{20, 20, 1}, Case{21, 40, 2}}) {
        SCOPED_TRACE(targets);
        WriteLevels({LevelWithTargets(targets)});
        ReenterLevel(0);
        auto all = Cells();
        EXPECT_EQ(all.size(), cells);
        EXPECT_EQ(ui().FindComponent<PaginatorsController>()->Count(), pages);
        EXPECT_EQ(PlayerPrefs::GetInt("numberOfWords0"), targets);
        if (targets == 21) {
            // Pages count from 0, so index 20, the 21st target, is the first cell of page 1 and
            // index 21 the first filler.
            EXPECT_EQ(all[20]->Page, 1);
            EXPECT_TRUE(all[21]->Word().empty()) << "fillers after the last word";
            EXPECT_TRUE(all[21]->Letters.empty());
        }
    }
}

TEST_F(LevelSceneTest, LongWordCellsWidenAndStillFitThePage) {
    // The targets have nine, eight and thirteen letters: just past the template's width, just
    // within it, and the whole main word as the longest case.
    WriteLevels({"абвгдежзиклмн\tабвгдежзи абвгдежз абвгдежзиклмн"});
    EnterLevel(0);
    EXPECT_EQ(CellOf("абвгдежзи")->GetComponent<LayoutElement>()->preferredWidth, 640);
    EXPECT_LT(CellOf("абвгдежз")->GetComponent<LayoutElement>()->preferredWidth, 0) << "8 letters keep the template width";
    Rect grid = ui().ScreenRect(*ui().Find("WordGrid"));
    Rect longest = ui().ScreenRect(CellOf("абвгдежзиклмн")->gameObject());
    // Half a pixel of play on either side absorbs rounding in the layout.
    EXPECT_GE(longest.x, grid.x - 0.5f);
    EXPECT_LE(longest.x + longest.width, grid.x + grid.width + 0.5f);
}

TEST_F(LevelSceneTest, SoftMaskOnlyOnScreensTwiceAsWideAsTall) {
    WriteLevels({kGrammar});
    for (const auto& screen : testing_support::kScreenShapes) {
        world->screen().SetSize(screen.width, screen.height);
        // The level is entered anew after each change of size, so the mask is judged on a scene
        // loaded for that screen.
        ReenterLevel(0);
        EXPECT_EQ(ui().Find("WordGridMask")->GetComponent<SoftMask>()->enabled(), screen.tooWide) << screen.Name();
    }
}

TEST_F(LevelSceneTest, ReenteringWritesTheWordCountOnlyWhenItChanges) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    EXPECT_EQ(PlayerPrefs::GetInt("numberOfWords0"), 5);
    PlayerPrefs::Save();  // empties the journal
    ReenterLevel(0);
    // The save left the journal empty, so whatever it holds now was written by the re-entry. The
    // count is still 5, and a write of the same value would show up here.
    std::ifstream journal(preferences->JournalPath());
    std::stringstream changes;
    changes << journal.rdbuf();
    EXPECT_EQ(changes.str().find("numberOfWords0"), std::string::npos) << changes.str();
}

TEST_F(LevelSceneTest, DragPastTheThresholdTurnsThePageAndAShortOneSpringsBack) {
    WriteLevels({LevelWithTargets(41)});  // 3 pages: step 0.5, threshold 0.0333
    EnterLevel(0);
    Rect grid = ui().ScreenRect(*ui().Find("WordGrid"));
    float range = 2 * grid.width;  // two pages' width of content beyond the viewport
    // Starts at 70 % of the grid's width, which leaves room to drag left.
    Vector2 start{grid.x + grid.width * 0.7f, grid.y + grid.height / 2};

    // 0.03 of the range is 6 % of a page's width and lies under the threshold of 0.0333, so the
    // page stays. The second drag, 0.04 or 8 % of a page, lies over it.
    ui().Drag(start, {start.x - 0.03f * range, start.y}, 6);
    EXPECT_EQ(Scroller().currentPage, 0);
    ui().RunFrames(30);
    EXPECT_EQ(Scroller().scroll->horizontalNormalizedPosition(), 0.f) << "springs back";

    ui().Drag(start, {start.x - 0.04f * range, start.y}, 6);
    EXPECT_EQ(Scroller().currentPage, 1);
    ui().RunFrames(30);
    // Page 1 of three rests at 1 / (3 - 1) = 0.5. The frames before this let the page animation
    // finish; the scroll must be enabled again afterwards, or the next drag would do nothing.
    EXPECT_FLOAT_EQ(Scroller().scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(Scroller().currentScrollValue, 0.5f);
    EXPECT_TRUE(Scroller().scroll->enabled());
    auto& dots = ui().FindComponent<PaginatorsController>()->paginators;
    EXPECT_TRUE(dots[1]->isOn());
    EXPECT_FALSE(dots[0]->isOn());
}

TEST_F(LevelSceneTest, LastPageDragOutwardSpringsBack) {
    WriteLevels({LevelWithTargets(21)});
    EnterLevel(0);
    // With 21 targets page 1 is the last, resting at position 1, so the drag below asks for a page
    // that does not exist.
    Scroller().CurrentPage(1);
    ui().RunFrames(30);
    Rect grid = ui().ScreenRect(*ui().Find("WordGrid"));
    Vector2 start{grid.x + grid.width * 0.3f, grid.y + grid.height / 2};
    ui().Drag(start, {start.x - 200, start.y}, 6);  // the finger pulls the content on, past its end
    ui().RunFrames(30);
    EXPECT_EQ(Scroller().currentPage, 1);
    EXPECT_FLOAT_EQ(Scroller().scroll->horizontalNormalizedPosition(), 1.f);
}

TEST_F(LevelSceneTest, FoundWordOnAnotherPageScrollsThere) {
    WriteLevels({LevelWithTargets(21)});
    EnterLevel(0);
    // The level opens on page 0, so the word is found while its cell is out of view and the level
    // has to scroll to it by itself.
    Compose("вг");  // the 21st target, on page 1
    EXPECT_EQ(Scroller().currentPage, 1);
    ui().RunFrames(20);
    EXPECT_FLOAT_EQ(Scroller().scroll->horizontalNormalizedPosition(), 1.f);
}

TEST_F(LevelSceneTest, PageAnimationTakesAFifthOfASecond) {
    // Five pages lie 0.25 apart, so page 2 rests at 0.5.
    WriteLevels({LevelWithTargets(81)});  // 5 pages
    EnterLevel(0);
    Scroller().CurrentPage(2);
    EXPECT_TRUE(ui().FindComponent<PaginatorsController>()->paginators[2]->isOn());
    // At 60 frames a second a fifth of a second is 12 frames. Six frames are then about the
    // middle, and the eight after them bring the total to 14, just past the end.
    ui().RunFrames(6);
    float halfway = Scroller().scroll->horizontalNormalizedPosition();
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.45f);
    ui().RunFrames(8);
    EXPECT_FLOAT_EQ(Scroller().scroll->horizontalNormalizedPosition(), 0.5f);
    Scroller().scroll->SetEnabled(false);
    // Moves the content by hand from 0.5 to 0.6, so that a repeated CurrentPage(2) would have a
    // distance to scroll if it did not stop at the unchanged page number.
    Scroller().scroll->SetHorizontalNormalizedPosition(0.6f);
    Scroller().scroll->SetEnabled(true);
    Scroller().CurrentPage(2);  // already current: nothing, even off its page
    EXPECT_FALSE(Scroller().isScrolling);
}

TEST_F(LevelSceneTest, BackKeyLoadsTheMenu) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    TapLetters("ма");
    ui().PressBack();
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name() != std::string("menu"); ++i) ui().RunFrames();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
    // The half-composed "ма" is dropped on leaving and not stored.
    EXPECT_FALSE(PlayerPrefs::HasKey("searchWord"));
}

TEST_F(LevelSceneTest, PauseAfterAFoundWordFlushesOnce) {
    WriteLevels({kGrammar});
    EnterLevel(0);
    Compose("мат");
    EXPECT_EQ(SavedFile().find("words0"), std::string::npos) << "found words wait for a flush";
    ui().Pause();
    EXPECT_NE(SavedFile().find("words0"), std::string::npos);
    EXPECT_TRUE(main::isSave);
    auto written = std::filesystem::last_write_time(preferences->FilePath());
    // Sets the file's time back by an hour, so that a second write would show even if it came
    // within the clock's resolution of the first.
    std::filesystem::last_write_time(preferences->FilePath(), written - std::chrono::hours(1));
    ui().Resume();
    ui().Pause();
    EXPECT_EQ(std::filesystem::last_write_time(preferences->FilePath()), written - std::chrono::hours(1))
        << "nothing changed: nothing flushed";
}

TEST_F(LevelSceneTest, ShippedLevelPlaysFromFirstTapToLastWord) {
    LevelContent::folder = std::filesystem::path(WORDGAME_CONTENT_DIR) / "levels";
    EnterLevel(0);
    std::vector<std::string> targets;
    // Filler cells have an empty word and are left out. The targets are copied before play starts,
    // so the loops below do not depend on the cells.
    for (ItemWord* cell : Cells())
        if (!cell->Word().empty()) targets.push_back(cell->Word());
    ASSERT_GE(targets.size(), 8u) << "a gentle first level still has 8 targets";
    for (const auto& target : targets) Compose(target);
    EXPECT_EQ(Label("OpenWords"), std::to_string(targets.size()));
    // Each found word leaves AllWords, so an empty list means that none was refused.
    EXPECT_TRUE(words::AllWords->empty());
    for (const auto& target : targets) EXPECT_TRUE(Opened(target)) << target;
}

}  // namespace

namespace {

TEST_F(LevelSceneTest, KeyboardComposesWithRepeatedLettersAndAfterBackspace) {
    WriteLevels({"ёлочка\tелка ель очко"});
    EnterLevel(0);
    world->input().InjectText("ЁЛК");  // ё types е; capitals are letters too
    ui().RunFrames();
    // The composed word keeps ё as ё and has its capitals turned to lower case.
    EXPECT_EQ(main::searchWord, "ёлк");
    world->input().InjectKeyDown(KeyCode::Backspace);
    world->input().InjectKeyUp(KeyCode::Backspace);
    // Down and up were both injected before these frames, and one press takes back one letter even
    // though two frames run.
    ui().RunFrames(2);
    EXPECT_EQ(main::searchWord, "ёл");
    world->input().InjectText("кa");  // the Latin "a" key is ф on the Russian layout, not а
    ui().RunFrames();
    // к adds its letter, but ф has no button in "ёлочка" and is dropped, so the word grows by one
    // letter and not two.
    EXPECT_EQ(main::searchWord, "ёлк");
    world->input().InjectText("f");  // а's key
    ui().RunFrames();
    EXPECT_EQ(main::searchWord, "ёлка");
    world->input().InjectKeyDown(KeyCode::Return);
    ui().RunFrames();
    EXPECT_EQ(main::searchWord, "");
    EXPECT_EQ(PlayerPrefs::GetString("words0"), "") << "ёлка is not елка: the level stores what it has";
}

TEST_F(LevelSceneTest, DeleteClearsTheWordAndAnOpenPopupTakesTheKeys) {
    WriteLevels({kGrammar});
    // With no tips left BtnGetMore is on offer, and the test needs it to open a popup.
    PlayerPrefs::SetInt("help", 0);
    EnterLevel(0);
    world->input().InjectText("гра");
    ui().RunFrames();
    ASSERT_EQ(main::searchWord, "гра");
    // Delete drops the whole word at once, where Backspace takes back a single letter.
    world->input().InjectKeyDown(KeyCode::Delete);
    ui().RunFrames();
    EXPECT_EQ(main::searchWord, "");
    ui().Tap("BtnGetMore");
    world->input().InjectText("гра");
    ui().RunFrames();
    EXPECT_EQ(main::searchWord, "") << "typed behind the open popup";
}

// While a popup is open the keys are its own: a word typed and checked with
// Return never reaches the level, and Return presses the popup's button.
TEST_F(LevelSceneTest, AnOpenPopupTakesTypingAndReturnPressesItsButton) {
    struct Case {
        const char* popup;
        std::function<void()> open;
        const char* left;  // what stays after Return; none when Return closes the popup
    };
    const Case cases[] = {
        {"PopupMessage", [] { Project::Utils::PlatformUtil::ShowAlert("Нет сети", "Позже"); }, nullptr},  // Понятно
        {"PopupGetMoreTips", [this] { ui().Tap("BtnGetMore"); }, nullptr},  // Закрыть, not the rating
        {"PopupHowTo", [this] { PressKey(KeyCode::F1); }, "Step2"},         // Дальше
    };
    // "мама" is a real target here, so if typing got past the popup, Return would store it in
    // words0 and the check would fail.
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // Each round starts from the menu again, so a popup from the round before does not stand
        // in the way.
        EnterLevel(0);
        c.open();
        ASSERT_NE(ui().Find(c.popup), nullptr);
        world->input().InjectText("мама");
        PressKey(KeyCode::Return);
        EXPECT_EQ(main::searchWord, "");
        EXPECT_EQ(PlayerPrefs::GetString("words0"), "") << "checked behind the popup";
        // The two closing popups must be gone after Return; the how-to turns to its second step
        // and stays open.
        if (c.left)
            EXPECT_NE(ui().Find(c.left), nullptr);
        else
            EXPECT_EQ(ui().Find(c.popup), nullptr);
    }
}

// The Return that finds the last word opens the completion without pressing
// it; the next one presses its Дальше.
TEST_F(LevelSceneTest, ReturnFindsTheLastWordAndThenLeadsOnFromTheCompletion) {
    // The first level has a single target, so one word completes it.
    WriteLevels({"ракета\tрак", "театр\tтетя тест"});
    EnterLevel(0);
    world->input().InjectText("рак");
    PressKey(KeyCode::Return);
    ASSERT_NE(ui().Find("PopupLevelComplete"), nullptr);
    // Thirty more frames show that the Return already released does not press the popup's button
    // late.
    ui().RunFrames(30);
    EXPECT_EQ(Label("LevelTitle"), "УРОВЕНЬ 1");
    PressKey(KeyCode::Return);
    for (int i = 0; i < 20 && Label("LevelTitle") != "УРОВЕНЬ 2"; ++i) ui().RunFrames(10);
    EXPECT_EQ(Label("LevelTitle"), "УРОВЕНЬ 2");
}

TEST(RussianLayoutTest, LatinKeysTypeTheLettersOfTheirPlaces) {
    struct Case {
        const char* typed;
        const char* letter;
    };
    // Shifted keys give the same lower-case letters as plain ones, as "Q" and "}" show. The last
    // three come back unchanged: a letter that is already Cyrillic, a digit and a slash.
    for (auto [typed, letter] : std::vector<Case>{{"q", "й"}, {"Q", "й"}, {"f", "а"}, {"[", "х"}, {"}", "ъ"},
                                                  {";", "ж"}, {"\"", "э"}, {",", "б"}, {">", "ю"}, {"`", "ё"},
                                                  {"ж", "ж"}, {"1", "1"}, {"/", "/"}})
        EXPECT_EQ(RussianLayout::Cyrillic(typed), letter) << typed;
}

}  // namespace

namespace {

TEST_F(LevelSceneTest, BrokenLevelFileNeverStartsALevel) {
    log.Expect(LogLevel::Error, "ios.txt:2: no tab");
    log.Expect(LogLevel::Error, "cannot be built");
    // Level 0 has a good line of its own, yet the bad second line keeps the whole set from
    // loading.
    WriteLevels({kGrammar, "без табуляции"});
    SceneManager::LoadScene("menu");
    ui().RunFrames(3);
    PlayerPrefs::SetInt("level", 0);
    SceneLoaderController::Instance()->LoadLevel();
    ui().RunFrames(20);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu") << "back to the menu, the reason logged";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ios.txt:2: no tab"));
    // The level stopped before it stored its word count, so the failed start leaves no trace in
    // the progress.
    EXPECT_FALSE(PlayerPrefs::HasKey("numberOfWords0"));
}

}  // namespace

namespace {

TEST_F(LevelSceneTest, OpenPopupCoversTheLevel) {
    WriteLevels({kGrammar});
    PlayerPrefs::SetInt("help", 0);
    EnterLevel(0);
    ui().Tap("BtnGetMore");
    GameObject* check = ui().Find("BtnCheck");
    // Asks what a finger at the centre of BtnCheck would hit while the popup is open.
    GameObject* hit = UI::RaycastAt(ui().ScreenRect(*check).center());
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->path().find("PopupGetMoreTips"), std::string::npos) << "the popup's shade takes the tap: " << hit->path();
    auto graphics = UI::GraphicsInDrawOrder();
    // Gives the place in the draw order of the first graphic whose path ends as given. What is
    // drawn later lies on top, so the popup's index must be the larger one.
    auto order = [&](const std::string& pathEnd) {
        return std::find_if(graphics.begin(), graphics.end(),
                            [&](const auto& g) { return g.graphic->gameObject().path().ends_with(pathEnd); }) -
               graphics.begin();
    };
    EXPECT_GT(order("Popups/PopupGetMoreTips"), order("Actions/BtnCheck")) << "drawn over the level";
}

}  // namespace
