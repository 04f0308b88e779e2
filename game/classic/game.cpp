/*
 * Runs a classic level. Start counts the opening, sets up the ad timing, loads the saved state and
 * replays it onto the board, tip letters first and found words second. Update then polls the state
 * in main every frame to refresh the labels and to turn a full progress count into a tip. The two
 * static counters outlive the scene and carry over from level to level until ResetStatics.
 */
#include "game/classic/game.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/classic/ClassicBoard.h"
#include "game/services/appodeal.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/main.h"
#include "game/state/words.h"
#include "sdk/ads/AdMediation.h"

namespace wordgame {
namespace {

constexpr int32_t kWordsPerFreeTip = 6;

// Initialising this constant registers the reset; the comma expression then yields true.
const bool resetRegistered = (engine::StaticState::RegisterReset(&game::ResetStatics), true);

bool InterstitialLoaded() { return sdk::AdMediation::Instance().IsLoaded(sdk::Interstitial); }

}  // namespace

void game::Start() {
    appodeal::Instance()->BtnShowVideo(btnShowVideo.get());
    // The first opening since a reset sets the counter to 120 and tries no ad here; from the
    // second on, one is tried after 0.2 seconds.
    if (++countOpenScene >= 2) StartCoroutine(showAd(kAdDelay));
    else timeLessAd = kFirstAdAfter;
    StartCoroutine(CountAdTime());
    // The restores read main::sHelp and main::sWords, so loading has to come first.
    main::load();
    RestoreTipLetters();
    RestoreFoundWords();
}

engine::Routine game::CountAdTime() {
    for (;;) {
        co_await engine::WaitForSeconds{1};
        ++timeLessAd;
    }
}

engine::Routine game::showAd(float time) {
    if (!InterstitialLoaded()) co_return;
    // Reset before the wait, and not at all when no ad is loaded: the count then simply runs on.
    timeLessAd = 0;
    co_await engine::WaitForSeconds{double(time)};
    engine::Log::Debug("Show Ad");
    appodeal::Instance()->ShowInterestial();
}

void game::RestoreTipLetters() {
    for (const std::string& record : *main::sHelp) {
        if (engine::GameObject* box = words::searchLetter(record)) ClassicBoard::OpenBox(*box);
        // The record leaves the registry even when no box was found for it.
        words::removeLetter(record);
    }
}

void game::RestoreFoundWords() {
    for (const std::string& found : *main::sWords) {
        engine::Log::Debug(found);
        if (engine::GameObject* row = words::search(found)) ClassicBoard::MarkFound(*row);
    }
}

void game::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) SceneLoaderController::Instance()->LoadMenu();
    if (help && help->childCount() > 0)
        if (auto* label = help->GetChild(0).GetComponent<engine::Text>())
            label->text = main::getHelp() <= 0 ? "+" : std::to_string(main::getHelp());
    ActivateNextLevel();
    // Setting the count back to 0 keeps the next frame from granting again. The tip label was
    // written earlier in this frame, so it shows the new tip one frame later.
    if (main::getToHelp() == kWordsPerFreeTip) {
        main::setToHelp(0);
        main::setHelp(main::help + 1);
        engine::PlayerPrefs::Save();
    }
    if (stats) stats->text = std::to_string(main::getOpenWords()) + " / " + std::to_string(main::numberOfWords());
}

// The next-level button is always active: the first frame turns it on.
void game::ActivateNextLevel() {
    if (!nextLevel) return;
    auto* button = nextLevel->GetComponent<engine::Button>();
    // Once the button is enabled, later frames stop here.
    if (!button || button->enabled()) return;
    if (nextLevel->childCount() > 0) nextLevel->GetChild(0).SetActive(false);
    if (auto* image = nextLevel->GetComponent<engine::Image>()) image->sprite = nextLevelSprite;
    button->SetEnabled(true);
}

// The argument is ignored, so pausing and resuming are treated alike. While main::isSave is true,
// further calls flush nothing.
void game::OnApplicationPause(bool) {
    if (main::isSave) return;
    main::isSave = true;
    engine::PlayerPrefs::Save();
}

void game::ShowRewardedVideo() { appodeal::Instance()->ShowRewardedVideo(); }

void game::ResetStatics() {
    // With the count at 0, the next level opened is treated as the first again.
    countOpenScene = 0;
    timeLessAd = 0;
}

void game::reflect(engine::FieldVisitor& v) {
    v.Field("help", help);
    v.Field("nextLevel", nextLevel);
    v.Field("nextLevelSprite", nextLevelSprite);
    v.Field("stats", stats);
    v.Field("btnShowVideo", btnShowVideo);
}

}  // namespace wordgame
