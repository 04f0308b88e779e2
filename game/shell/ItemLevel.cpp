/*
 * Draws one menu button from a zero-based level number and a share of found words, and opens that
 * level when clicked. Level() and Progress() fill in a real level, while Empty() turns the item
 * into a blank whose button cannot be used. Click() stores the number in PrefKeys::level before it
 * asks the scene loader for the level.
 */
#include "game/shell/ItemLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"
#include "sdk/analytics/Analytics.h"

namespace wordgame {

void ItemLevel::Awake() {
    if (button) button->onClick.Add(this, &ItemLevel::Click);
}

void ItemLevel::Level(int32_t value) {
    level_ = value;
    if (levelText) levelText->text = std::to_string(value + 1);
}

std::string ItemLevel::PercentNumber(float share) {
    double percent = double(share * 100.f);
    // A share of 0.3333 is 33.33 percent, which scales to 333.3, rounds to 333 and ends as 33.3;
    // the tie 0.0625 goes from 62.5 to 62 and ends as 6.2.
    double rounded = std::nearbyint(percent * 10.0) / 10.0;  // the default rounding mode: ties to even
    std::string text = fmt::format("{}", rounded);
    std::replace(text.begin(), text.end(), '.', engine::SystemInfo::decimalSeparator());
    return text;
}

std::string ItemLevel::PercentText(float share) { return PercentNumber(share) + " %"; }

void ItemLevel::Progress(float value) {
    if (value < 1) {
        if (progressText) progressText->text = PercentText(value);
        if (progressSlider) progressSlider->fillAmount = value;
        return;
    }
    // Reached from 1 upwards and also for NaN, since NaN < 1 is false.
    if (progressState) progressState->SetActive(false);
    if (readyState) readyState->SetActive(true);
}

void ItemLevel::Empty() {
    if (progressState) progressState->SetActive(false);
    if (readyState) readyState->SetActive(false);
    if (button) button->interactable = false;
    if (levelText) levelText->gameObject().SetActive(false);
}

void ItemLevel::Click() {
    PrefKeys::level.Set(level_);
    sdk::Analytics::CustomEvent("Level", {{"Value", int64_t(level_)}});
    SceneLoaderController::Instance()->LoadLevel();
}

void ItemLevel::reflect(engine::FieldVisitor& v) {
    v.Field("levelText", levelText);
    v.Field("level", level_);
    v.Field("progressText", progressText);
    v.Field("progressSlider", progressSlider);
    v.Field("progressState", progressState);
    v.Field("readyState", readyState);
    v.Field("button", button);
}

}  // namespace wordgame
