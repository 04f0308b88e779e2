/*
 * Plays levels in a real scene, by composed words, typed text, taps and pointer moves, and checks
 * what the player sees, hears and keeps: messages, sounds, shakes, flashes, pulses, button looks
 * and the saved list of extra words. Two saved settings steer the outcome: explainWords turns the
 * explanations on, and reducedMotion drops the movement but leaves the words. Levels must be
 * written before one is entered, and effects are timed by running frames at 60 a second, with a
 * few to spare.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/BtnTipController.h"
#include "game/level/ExtraWords.h"
#include "game/level/ItemLetter.h"
#include "game/level/PopupLevelCompleteView.h"
#include "game/level/WordFeedback.h"
#include "game/shell/ButtonLook.h"
#include "game/state/main.h"
#include "tests/game/LevelSceneFixture.h"

using namespace engine;
using namespace wordgame;

namespace {

// "там" and "март" are extra words of the level: words of it that are not targets.
constexpr const char* kWithExtras = "грамматика\tмама рама тик акт мат\tтам март";

class PlayerFeedbackTest : public testing_support::LevelSceneFixture {
protected:
    // Looked up on each call, not kept, because tests restart and re-enter levels; the component
    // must be in the scene.
    WordFeedback& Feedback() const { return *ui().FindComponent<WordFeedback>(); }
    std::string Message() const { return Label("Feedback"); }
    // A flash shows as alpha below 1; a cell that has no CanvasGroup counts as not flashing.
    bool CellFlashing(const std::string& word) const {
        auto* group = CellOf(word)->GetComponent<CanvasGroup>();
        return group && group->alpha < 1;
    }
    // What every refusal keeps: the composition cleared, the letters released, no counter moved.
    void ExpectOnlyCleared(int32_t foundBefore) const {
        // One number stands for the saved count, its label and getToHelp(), and the key is that of
        // level 0, so this suits tests that have found foundBefore words in that level.
        EXPECT_EQ(main::searchWord, "");
        EXPECT_EQ(Label("ComposedWord"), "");
        for (auto* letter : MainLetters()) EXPECT_TRUE(letter->button->interactable);
        EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), foundBefore);
        EXPECT_EQ(Label("OpenWords"), std::to_string(foundBefore));
        EXPECT_EQ(main::getToHelp(), foundBefore);
        EXPECT_EQ(ui().Find("PopupLevelComplete"), nullptr);
    }
};

TEST_F(PlayerFeedbackTest, AskedToExplainEachRefusalSaysWhyAndExtraWordsAreKeptAndListed) {
    // Tabs split a level into its main word, its target words and, if there are some, its extra
    // words: here five targets and two extras.
    WriteLevels({kWithExtras});
    PlayerPrefs::SetBool("explainWords", true);
    testing_support::PlayedSounds sounds;
    EnterLevel(0);
    Compose("рама");
    struct Case {
        const char* word;
        const char* message;
        const char* sound;
        bool shakes;
        const char* kept;
    };
    // The order matters, as each case builds on the saved words before it: "там" is new the first
    // time and already found the second. Each kept word is followed by a space, the last one too.
    for (const Case& c : {Case{"грамм", WordFeedback::kNotAWord, "refused", true, ""},
                          Case{"рама", WordFeedback::kAlreadyFound, "refused", true, ""},
                          Case{"там", WordFeedback::kExtraWord, "found", false, "там "},
                          Case{"там", WordFeedback::kAlreadyFound, "refused", true, "там "},
                          Case{"март", WordFeedback::kExtraWord, "found", false, "там март "}}) {
        SCOPED_TRACE(c.word);
        Compose(c.word);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(sounds.played.back(), c.sound);
        EXPECT_EQ(Feedback().Animating(), c.shakes);
        EXPECT_EQ(PlayerPrefs::GetString("extra0"), c.kept);
        ExpectOnlyCleared(1);
        // The product is cut to whole frames, so two more make sure the time has run out; the
        // shake must be over by then as well.
        ui().RunFrames(int(WordFeedback::kMessageSeconds * 60) + 2);
        EXPECT_EQ(Message(), "") << "the word of why goes after a moment";
        EXPECT_FALSE(Feedback().Animating());
    }
    EXPECT_EQ(Label("ExtraWords"), "Вне списка: ТАМ, МАРТ");
    // Leaves a message standing, so that the next word has something to take back.
    Compose("грамм");
    Compose("мама");
    EXPECT_EQ(Message(), "") << "a word found takes back the word of why";
    RestartAndEnter(0);
    EXPECT_EQ(Label("ExtraWords"), "Вне списка: ТАМ, МАРТ") << "kept across a restart";
}

TEST_F(PlayerFeedbackTest, AWordFoundBeforeFlashesItsCell) {
    WriteLevels({kWithExtras});
    PlayerPrefs::SetBool("explainWords", true);
    EnterLevel(0);
    Compose("тик");
    Compose("тик");
    // A few frames let the fade move away from full strength, where it could not be told from no
    // flash.
    ui().RunFrames(3);
    EXPECT_TRUE(CellFlashing("тик"));
    EXPECT_FALSE(CellFlashing("мама"));
    ui().RunFrames(int(WordFeedback::kFlashSeconds * 60) + 2);
    EXPECT_FALSE(CellFlashing("тик")) << "back to full strength";
}

// An extra word is saved here too, yet it sounds "refused" like the others, where with
// explainWords on it sounds "found".
TEST_F(PlayerFeedbackTest, WithoutTheSettingNothingIsShownButExtraWordsAreStillKept) {
    WriteLevels({kWithExtras});
    testing_support::PlayedSounds sounds;
    EnterLevel(0);
    Compose("рама");
    for (const char* word : {"грамм", "рама", "там"}) {
        SCOPED_TRACE(word);
        Compose(word);
        EXPECT_EQ(Message(), "");
        EXPECT_FALSE(Feedback().Animating());
        EXPECT_FALSE(CellFlashing("рама"));
        EXPECT_EQ(sounds.played.back(), "refused");
        ExpectOnlyCleared(1);
    }
    EXPECT_EQ(PlayerPrefs::GetString("extra0"), "там ");
    EXPECT_EQ(Label("ExtraWords"), "");
    PlayerPrefs::SetBool("explainWords", true);
    ReenterLevel(0);
    EXPECT_EQ(Label("ExtraWords"), "Вне списка: ТАМ") << "turned on later, it shows what was kept";
}

// "ракета" has one р: a second one typed has no button left; a digit is no letter at all.
TEST_F(PlayerFeedbackTest, ATypedLetterWithNoFreeButtonShakesTheRowOnlyWhenAskedToExplain) {
    WriteLevels({"ракета\tрак река"});
    EnterLevel(0);
    struct Case {
        bool explain;
        bool lessMotion;
        const char* typed;
        bool shakes;
    };
    // On the Russian keyboard layout the H key carries р and the S key ы, and the results agree:
    // "h1 " finds the р button and its digit and space are ignored, while "s" shakes just as "ы"
    // does. The last case shows that reducedMotion wins over explainWords.
    for (const Case& c : {Case{true, false, "р", false}, Case{true, false, "ры", true}, Case{true, false, "рр", true},
                          Case{true, false, "h1 ", false}, Case{true, false, "s", true}, Case{false, false, "ры", false},
                          Case{true, true, "ры", false}}) {
        SCOPED_TRACE(c.typed);
        PlayerPrefs::SetBool("explainWords", c.explain);
        PlayerPrefs::SetBool("reducedMotion", c.lessMotion);
        world->input().InjectText(c.typed);
        ui().RunFrames();
        EXPECT_EQ(Feedback().Animating(), c.shakes);
        EXPECT_EQ(Message(), "") << "no word of why for a letter";
        // Frees the р button for the next case, and the frames after it let a running shake end,
        // so that it cannot be taken for a new one.
        ui().Tap("BtnReset");
        ui().RunFrames(int(WordFeedback::kShakeSeconds * 60) + 2);
    }
}

TEST_F(PlayerFeedbackTest, TheListShowsTheLatestExtraWordsThatFitOneLine) {
    PlayerPrefs::SetBool("explainWords", true);
    struct Case {
        const char* kept;
        const char* shown;
    };
    // Nine saved words are too many for the line: the four oldest, at the front of the string,
    // give way to "…", and the count in brackets still says 9.
    for (const Case& c : {Case{"", ""}, Case{"кот ", "Вне списка: КОТ"},
                          Case{"мама такт тема макет метка ", "Вне списка: МАМА, ТАКТ, ТЕМА, МАКЕТ, МЕТКА"},
                          Case{"акт кит мак мат мама такт тема макет метка ",
                               "Вне списка (9): …, МАМА, ТАКТ, ТЕМА, МАКЕТ, МЕТКА"},
                          Case{"тематика ", "Вне списка: ТЕМАТИКА"}}) {
        SCOPED_TRACE(c.kept);
        PlayerPrefs::SetString("extra0", c.kept);
        // Reads the string just saved under extra0, so the list can be checked without entering a
        // level.
        ExtraWords::Load(0, {});
        EXPECT_EQ(ExtraWords::ShownList(), c.shown);
    }
}

TEST_F(PlayerFeedbackTest, ExtraWordsNeverCompleteALevelAndTheCompletionListsThem) {
    WriteLevels({"ракета\tрак река\tкар"});
    PlayerPrefs::SetBool("explainWords", true);
    EnterLevel(0);
    // The extra word comes first on purpose: were it counted, "рак" would be the second of two and
    // complete the level, but the count stands at 1.
    Compose("кар");
    Compose("рак");
    EXPECT_EQ(ui().Find("PopupLevelComplete"), nullptr);
    EXPECT_EQ(Label("OpenWords"), "1");
    Compose("река");
    ASSERT_NE(ui().Find("PopupLevelComplete"), nullptr);
    EXPECT_EQ(Label("Summary"), "Найдено слов: 2");
    EXPECT_EQ(Label("Extras"), "Вне списка: КАР");
}

TEST_F(PlayerFeedbackTest, LessMotionKeepsTheWordsButDropsShakesFlashesPulsesAndFades) {
    WriteLevels({"ракета\tрак река\tкар"});
    PlayerPrefs::SetBool("explainWords", true);
    PlayerPrefs::SetBool("reducedMotion", true);
    EnterLevel(0);
    Compose("рак");
    Compose("рак");
    EXPECT_EQ(Message(), WordFeedback::kAlreadyFound);
    ui().RunFrames(2);
    EXPECT_FALSE(Feedback().Animating());
    EXPECT_FALSE(CellFlashing("рак"));
    ui().Tap("BtnUse");
    // A tip takes two taps, BtnUse and then the letter to open; the count changes, yet no pulse
    // may start.
    ui().Tap(*CellOf("река")->Letters[0]->TipState);
    EXPECT_FALSE(ui().FindComponent<BtnTipController>()->countPulse->Playing());
    Compose("река");
    EXPECT_EQ(ui().FindComponent<PopupLevelCompleteView>()->card->alpha, 1) << "shown at once";
}

TEST_F(PlayerFeedbackTest, TheTipCountPulsesWhenItChangesAndTippedLettersKeepTheirLook) {
    WriteLevels({"ракета\tрак река"});
    EnterLevel(0);
    Pulse& pulse = *ui().FindComponent<BtnTipController>()->countPulse;
    EXPECT_FALSE(pulse.Playing()) << "the count shown at start is no change";
    ui().Tap("BtnUse");
    ui().Tap(*CellOf("река")->Letters[0]->TipState);
    EXPECT_EQ(Label("TipsCount"), "2");
    Text& count = *ui().FindComponent<BtnTipController>()->TipsCountText;
    const int authored = count.fontSize;
    EXPECT_TRUE(pulse.Playing());
    // Thirty frames per second of length is half the pulse at 60 a second, where the swelling
    // should show.
    ui().RunFrames(int(Pulse::kSeconds * 30));
    EXPECT_GT(count.fontSize, authored) << "swollen half-way";
    ui().RunFrames(int(Pulse::kSeconds * 30) + 2);
    EXPECT_FALSE(pulse.Playing());
    EXPECT_EQ(count.fontSize, authored);
    count.fontSize = authored - 10;  // as a layout for another screen might set it
    // A rise sets off the pulse just as spending a tip did. The size must be taken when each pulse
    // begins, not remembered from the first.
    main::setHelp(main::getHelp() + 1);
    ui().RunFrames(int(Pulse::kSeconds * 60) + 2);
    EXPECT_EQ(count.fontSize, authored - 10) << "it settles at the size it had when it began";

    Compose("река");
    auto tipped = [&](size_t index) { return CellOf("река")->Letters[index]->TippedMark->activeSelf(); };
    EXPECT_TRUE(tipped(0)) << "found since, it still shows the tip opened it";
    EXPECT_FALSE(tipped(1));
    // The mark has to come back from saved data, and on the tipped letter alone.
    RestartAndEnter(0);
    EXPECT_TRUE(tipped(0));
    EXPECT_FALSE(tipped(1));
}

// A main-letter button through its states: at rest, under the mouse, held down, used in the word
// (tapped, then typed with the pointer still).
TEST_F(PlayerFeedbackTest, ButtonsShowHoverPressAndUse) {
    WriteLevels({"ракета\tрак река"});
    EnterLevel(0);
    // The typed "р" at the end must take this very button, so the first main letter has to be the
    // р of "ракета".
    ItemMainLetter& letter = *MainLetters()[0];
    ButtonLook& look = *letter.GetComponent<ButtonLook>();
    const Vector2 centre = ui().ScreenRect(letter.gameObject()).center();
    // Runs a frame so the look can catch up with the input, and checks each time that the veil is
    // shown in every state but Normal.
    auto state = [&] {
        ui().RunFrames();
        EXPECT_EQ(look.veil->gameObject().activeSelf(), look.Current() != ButtonLook::State::Normal);
        return look.Current();
    };
    EXPECT_EQ(state(), ButtonLook::State::Normal);
    ui().world().input().InjectPointerMove(centre);
    EXPECT_EQ(state(), ButtonLook::State::Hovered);
    EXPECT_EQ(MainLetters()[1]->GetComponent<ButtonLook>()->Current(), ButtonLook::State::Normal);
    ui().world().input().InjectTouchDown(0, centre);
    EXPECT_EQ(state(), ButtonLook::State::Pressed);
    // Releasing over the button completes the tap. The pointer still rests there, so Disabled must
    // win over Hovered.
    ui().world().input().InjectTouchUp(0, centre);
    EXPECT_EQ(state(), ButtonLook::State::Disabled) << "its letter is in the composed word";
    ui().Tap("BtnReset");
    // Resetting frees the letter, but the button reads Normal only once the pointer is moved off
    // it.
    ui().world().input().InjectPointerMove({1, 1});
    EXPECT_EQ(state(), ButtonLook::State::Normal);
    ui().world().input().InjectText("р");
    EXPECT_EQ(state(), ButtonLook::State::Disabled) << "typed: no pointer moved, the word took the letter";
}

}  // namespace
