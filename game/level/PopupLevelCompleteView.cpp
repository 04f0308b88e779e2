/*
 * Fills in and shows the end-of-level card, then passes the player's choice to the level's
 * actions. Show sets the texts before activating the object, and Appear raises the card's alpha
 * unless motion is reduced.
 */
#include "game/level/PopupLevelCompleteView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level/ExtraWords.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void PopupLevelCompleteView::Show(int32_t wordsFound) {
    if (summary) summary->text = "Найдено слов: " + std::to_string(wordsFound);
    if (extras) extras->text = ExtraWords::ShownList();
    gameObject().SetActive(true);
    if (PrefKeys::reducedMotion.Get()) {
        if (card) card->alpha = 1;
        return;
    }
    StartCoroutine(Appear());
}

engine::Routine PopupLevelCompleteView::Appear() {
    // Alpha follows elapsed time: 0.15 s into the 0.3 s gives 0.5.
    for (float t = 0; t < kAppearSeconds; t += engine::Time::deltaTime()) {
        if (card) card->alpha = std::clamp(t / kAppearSeconds, 0.f, 1.f);
        co_await engine::NextFrame{};
    }
    // The loop stops before it draws a full alpha, so the last step is set here.
    if (card) card->alpha = 1;
}

void PopupLevelCompleteView::Close() { gameObject().SetActive(false); }

void PopupLevelCompleteView::Next() {
    // The popup is closed first, so it is hidden even when no actions are bound.
    Close();
    if (actions) actions->levelUp();
}

void PopupLevelCompleteView::Menu() {
    Close();
    if (actions) actions->toMenu();
}

void PopupLevelCompleteView::reflect(engine::FieldVisitor& v) {
    PopupView::reflect(v);
    v.Field("summary", summary);
    v.Field("extras", extras);
    v.Field("card", card);
    v.Field("actions", actions);
}

}  // namespace wordgame
