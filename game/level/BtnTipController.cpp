/*
 * Shows the tip count with the controls that suit it, and flips tip mode together with its frame.
 */
#include "game/level/BtnTipController.h"

#include "engine/core/GameObject.h"
#include "game/level/TipMode.h"

namespace wordgame {

void BtnTipController::UpdateTipsCount(int32_t count) {
    const std::string shown = std::to_string(count);
    if (TipsCountText) {
        // The old text must be compared before it is overwritten, as it is the record of the last
        // count shown.
        if (countShown_ && TipsCountText->text != shown && countPulse) countPulse->Play();
        TipsCountText->text = shown;
        countShown_ = true;
    }
    if (GetMoreState) GetMoreState->SetActive(count == 0);
    if (UseState) UseState->SetActive(count > 0);
    // Running out of tips hides the frame without touching tip mode itself.
    if (count == 0 && ActiveFrame) ActiveFrame->SetActive(false);
}

void BtnTipController::Use() {
    TipMode::ToggleAll();
    if (ActiveFrame) ActiveFrame->SetActive(!ActiveFrame->activeSelf());
}

void BtnTipController::reflect(engine::FieldVisitor& v) {
    v.Field("GetMoreState", GetMoreState);
    v.Field("UseState", UseState);
    v.Field("TipsCountText", TipsCountText);
    v.Field("ActiveFrame", ActiveFrame);
    v.Field("countPulse", countPulse);
}

}  // namespace wordgame
