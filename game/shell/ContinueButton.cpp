/*
 * Offers the last played level through a single button: the first Update() looks the level up
 * once, captions and shows the button, and a click is forwarded to that level's own item.
 */
#include "game/shell/ContinueButton.h"

#include "game/state/PrefKeys.h"

namespace wordgame {

void ContinueButton::Awake() {
    if (button) button->onClick.Add(this, &ContinueButton::Click);
}

// Null when no level is stored, when the number lies outside levels, or when its item is inactive,
// as it is until MainMenuController::ShowLevels() has activated it.
ItemLevel* ContinueButton::LastLevelPlayed() const {
    if (!PrefKeys::level.Has()) return nullptr;
    int32_t level = PrefKeys::level.Get();
    if (level < 0 || size_t(level) >= levels.size()) return nullptr;
    ItemLevel* item = levels[size_t(level)].get();
    return item && item->gameObject().activeInHierarchy() ? item : nullptr;
}

void ContinueButton::Update() {
    if (decided_) return;
    decided_ = true;
    ItemLevel* last = LastLevelPlayed();
    if (!last || !shown) return;
    if (caption) caption->text = "Продолжить: уровень " + std::to_string(last->level() + 1);
    shown->SetActive(true);
}

void ContinueButton::Click() {
    if (ItemLevel* last = LastLevelPlayed()) last->Click();
}

void ContinueButton::reflect(engine::FieldVisitor& v) {
    v.Field("levels", levels);
    v.Field("shown", shown);
    v.Field("button", button);
    v.Field("caption", caption);
}

}  // namespace wordgame
