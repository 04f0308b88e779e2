/*
 * Start loads the saved state, replays it onto the cells that Filling registered, and then fills
 * in the labels. From then on the handlers connected in OnEnable keep the labels and the tip
 * button in step with main, and also exchange found words for a free tip.
 */
#include "game/level/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SaturatingInt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/ItemMainLetter.h"
#include "game/level/ItemWord.h"
#include "game/services/appodeal.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/main.h"
#include "game/state/words.h"

namespace wordgame {

void GameController::OnEnable() {
    stateChanges_ = {main::OnChangeHelpEvent.Connect(this, &GameController::OnChangeHelp),
                     main::OnChangeToHelpEvent.Connect(this, &GameController::OnChangeToHelp),
                     main::OnChangeOpenWordsEvent.Connect(this, &GameController::OnChangeOpenWords)};
}

// Replacing the connections with empty ones ends what OnEnable subscribed to.
void GameController::OnDisable() { stateChanges_ = {}; }

void GameController::Start() {
    // The composed word and the pressed buttons are static, so leftovers from an earlier level are
    // cleared here.
    main::searchWord.clear();
    PressedMainLetters = {};
    if (header) header->SetActive(true);
    appodeal::Instance()->BtnShowVideo(btnShowVideo.get());
    // Loading must precede both restore steps, which read main::sHelp and main::sWords.
    main::load();
    // Tips go before found words: opening a whole word first would leave no closed letter for its
    // tip records to match, and the tipped look would be lost.
    RestoreTipLetters();
    RestoreFoundWords();
    if (level) level->text = "УРОВЕНЬ " + std::to_string(main::level + 1);
    if (maxWords) maxWords->text = std::to_string(main::numberOfWords());
    if (btnTip) btnTip->UpdateTipsCount(main::getHelp());
    // Called directly so that a stored count already at the limit is exchanged for its tip at
    // start-up.
    OnChangeToHelp(main::getToHelp());
    if (btnNextLevel) btnNextLevel->IsAtive(true);
    OnChangeOpenWords(main::getOpenWords());
}

// Each record opens the first still-closed occurrence of its letter.
void GameController::RestoreTipLetters() {
    for (const std::string& record : *main::sHelp) {
        if (record.empty()) continue;
        // A record looks like "оно:о". Two such records open the first and then the third letter,
        // as the first is already open the second time. Records without a colon, or for words not
        // in this level, are skipped.
        size_t colon = record.find(':');
        if (colon == std::string::npos) continue;
        std::string wordText = record.substr(0, colon);
        std::string letter = record.substr(colon + 1);
        ItemWord* cell = words::SearchWord(wordText);
        if (!cell) continue;
        for (auto& item : cell->Letters)
            if (item && item->Letter() == letter && !item->IsOpen()) {
                item->OpenByTip();
                break;
            }
    }
}

void GameController::RestoreFoundWords() {
    for (const std::string& found : *main::sWords) {
        ItemWord* cell = words::SearchWord(found);
        if (!cell) continue;
        cell->gameObject().SetName("XXXXX");
        words::AllWords->erase(found);
        cell->Open();
    }
}

void GameController::OnChangeHelp(int32_t count) {
    if (btnTip) btnTip->UpdateTipsCount(count);
}

void GameController::OnChangeToHelp(int32_t count) {
    // Nothing but the exact limit earns a tip; other counts pass through without effect.
    if (count != main::kWordsPerFreeTip) return;
    main::setToHelp(0);
    // The addition stops at the largest value instead of overflowing.
    main::setHelp(engine::SaturatingInt::Add(main::getHelp(), 1));
    engine::PlayerPrefs::Save();
}

void GameController::OnChangeOpenWords(int32_t count) {
    if (openWords) openWords->text = std::to_string(count);
}

void GameController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) SceneLoaderController::Instance()->LoadMenu();
}

// The argument is ignored, so pausing and resuming both flush, provided something changed since
// the last flush.
void GameController::OnApplicationPause(bool) {
    if (main::isSave) return;
    main::isSave = true;
    engine::PlayerPrefs::Save();
}

void GameController::ShowRewardedVideo() { appodeal::Instance()->ShowRewardedVideo(); }

void GameController::reflect(engine::FieldVisitor& v) {
    v.Field("btnTip", btnTip);
    v.Field("btnNextLevel", btnNextLevel);
    v.Field("level", level);
    v.Field("openWords", openWords);
    v.Field("maxWords", maxWords);
    v.Field("btnShowVideo", btnShowVideo);
    v.Field("header", header);
}

}  // namespace wordgame
