/*
 * Carries out the level's button actions on the state shared through main and words. The composed
 * word gathers in main::searchWord; IsWord looks it up, records a hit or passes a miss to
 * WordFeedback, and then releases the letters. isWord and resetWord do the same job for the
 * classic board, whose rows are plain objects found by tag and parent. The remaining actions
 * change scene, open the store page or clear the preferences.
 */
#include "game/level/functions.h"

#include "engine/core/SaturatingInt.h"
#include "text/Utf8.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/backend/PlayFabManager.h"
#include "game/classic/ClassicBoard.h"
#include "game/classic/ClassicColors.h"
#include "game/classic/game.h"
#include "game/level/GameController.h"
#include "game/level/GameSound.h"
#include "game/level/ItemMainLetter.h"
#include "game/level/ItemWord.h"
#include "game/level/PopupLevelCompleteView.h"
#include "game/level/WordFeedback.h"
#include "game/services/CheckInternetService.h"
#include "game/services/WSANativeStore.h"
#include "game/services/appodeal.h"
#include "game/shell/PlatformUtil.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"
#include "game/state/words.h"

namespace wordgame {
namespace {

using engine::PlayerPrefs;

constexpr double kRateRewardDelay = 2;
constexpr int32_t kRateRewardTips = 10;

}  // namespace

void functions::ResetWord() {
    main::searchWord.clear();
    for (ItemMainLetter* letter : FindObjectsOfType<ItemMainLetter>(true)) letter->Reset();
}

void functions::Backspace() {
    if (main::searchWord.empty()) return;
    // The text and the stack of pressed buttons shrink together, so the button released is the one
    // pressed last.
    text::Utf8::DropLast(main::searchWord);
    auto& pressed = GameController::PressedMainLetters;
    if (pressed.empty()) return;
    engine::Ref<ItemMainLetter> top = pressed.top();
    pressed.pop();
    // The stack holds references, and a button may be gone by the time it is popped.
    if (top) top->Reset();
}

void functions::IsWord() {
    if (ItemWord* cell = words::SearchWord(main::searchWord)) {
        std::string found = main::searchWord;
        cell->Open();
        // This name marks the cell as found; WordFeedback looks for it when the same word is
        // composed again.
        cell->gameObject().SetName("XXXXX");
        // The word must leave the registry before the empty test below, which decides whether the
        // level is complete.
        words::AllWords->erase(found);
        main::add("words", found);
        main::save("words");
        // Saturating addition holds the counter at its limit instead of overflowing.
        main::setToHelp(engine::SaturatingInt::Add(main::getToHelp(), 1));
        // Counted before the popup reads getOpenWords, so the total it shows can include this
        // word.
        main::OpenWordsIncrease();
        cell->ScrollToWord();
        WordFeedback::Accept();
        if (words::AllWords->empty()) {
            GameSound::Play("completed");
            if (auto* completed = FindObjectOfType<PopupLevelCompleteView>(true)) completed->Show(main::getOpenWords());
        } else {
            GameSound::Play("found");
        }
    } else if (!main::searchWord.empty()) {
        // An empty word is neither found nor refused: checking with nothing composed makes no
        // sound.
        WordFeedback::Refuse(main::searchWord);
    }
    // Hit or miss, the letters are released for the next word.
    ResetWord();
}

void functions::levelUp() {
    // After the last level the player goes to the menu and the stored level stays where it is.
    if (main::level == main::maxLevel) {
        SceneLoaderController::Instance()->LoadMenu();
        return;
    }
    PrefKeys::level.Set(engine::SaturatingInt::Add(PrefKeys::level.Get(), 1));
    SceneLoaderController::Instance()->LoadLevel();
}

void functions::toMenu() {
    main::panels.reset();
    SceneLoaderController::Instance()->LoadMenu();
}

void functions::openAppUrl() {
    // Returning here leaves the review preference unset and gives no tips, so the player can try
    // again once online.
    if (!Project::Utils::CheckInternetService::Instance()->IsInternetAvailable()) {
        Project::Utils::PlatformUtil::ShowAlert(
            "Ошибка",
            "Отсутствует подключение к интернету.\nПожалуйста, убедитесь, что ваше устройство подключено к Интернету и "
            "повторите попытку");
        return;
    }
    WSANativeStore::ShowAppStorePage();
    StartCoroutine(RateReward());
    // From now on PopupGetMoreTipsView hides its rate button.
    PrefKeys::review.Set(1);
    Project::Common::Utils::PlayFab::PlayFabManager::Instance()->PlayFabStore()->GetHackItem("review");
}

// Owned by this component: leaving the level within the wait forfeits the tips.
engine::Routine functions::RateReward() {
    co_await engine::WaitForSeconds{kRateRewardDelay};
    // The tip count is read after the wait, so tips spent or gained meanwhile are kept.
    main::setHelp(engine::SaturatingInt::Add(main::getHelp(), kRateRewardTips));
}

void functions::clear() { PlayerPrefs::DeleteAll(); }

// Unlike IsWord, a miss gets no answer beyond the release of the letters.
void functions::isWord() {
    if (engine::GameObject* row = words::search(main::searchWord)) {
        std::string found = main::searchWord;
        ClassicBoard::MarkFound(*row);
        main::add("words", found);
        main::save("words");
        TurnToPageOf(*row);
        main::setToHelp(main::getToHelp() + 1);
        main::OpenWordsIncrease();
    }
    resetWord();
    // Runs after a miss as well as a hit, so either can bring up an ad once the interval test
    // passes.
    if (appodeal::intervalInterestialAd < game::timeLessAd) StartCoroutine(game::showAd(game::kAdDelay));
}

// The row sits in a group of its page.
void functions::TurnToPageOf(engine::GameObject& row) {
    engine::GameObject* group = row.parent();
    engine::GameObject* page = group ? group->parent() : nullptr;
    // Nothing to turn when the row has no page above it or its page is already showing.
    if (!page || page == main::currentPage.get()) return;
    if (main::currentPage) main::currentPage->SetActive(false);
    // The old page is hidden before currentPage moves on, as this is the reference used to find
    // it.
    main::currentPage = page;
    page->SetActive(true);
    // A page without a number is still shown, but the switches keep their colours.
    if (auto number = ClassicBoard::PageNumber(*page)) ClassicBoard::ColourSwitches(*number, ClassicColors::kFoundWord);
}

void functions::resetWord() {
    // Letters are found by the tag the scene builder gives them; one lacking a Button or Image is
    // reset only in the part it has.
    for (engine::GameObject* letter : engine::GameObject::FindGameObjectsWithTag("mainA")) {
        if (auto* button = letter->GetComponent<engine::Button>()) button->SetEnabled(true);
        if (auto* image = letter->GetComponent<engine::Image>()) image->color = ClassicColors::kWhite;
    }
    main::searchWord.clear();
    if (composedWord) composedWord->text = "";
}

void functions::reflect(engine::FieldVisitor& v) { v.Field("composedWord", composedWord); }

}  // namespace wordgame
