#include "game/level/BtnTipController.h"

#include "engine/core/GameObject.h"
#include "game/level/TipMode.h"

namespace wordgame {

void BtnTipController::UpdateTipsCount(int32_t count) {
    if (TipsCountText) TipsCountText->text = std::to_string(count);
    if (GetMoreState) GetMoreState->SetActive(count == 0);
    if (UseState) UseState->SetActive(count > 0);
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
}

}  // namespace wordgame
