/*
 * Runs the how-to as a list of step objects, of which ShowStep() leaves only the current one
 * active. Show() begins at the first step, Next() moves on and closes after the last, and
 * ToggleExplain() flips a setting without changing the step.
 */
#include "game/shell/PopupHowToView.h"

#include <string>

#include "game/shell/ToggleSetting.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void PopupHowToView::Show() {
    // Stored on opening, so leaving at any step still counts as seen for HowToOpener.
    PrefKeys::howToSeen.Set(true);
    ShowStep(0);
    if (explainCaption) explainCaption->text = ToggleSetting::explainWords.Caption();
    gameObject().SetActive(true);
}

void PopupHowToView::Next() {
    // With an empty list 0 + 1 < 0 is false, so Next() closes; size() - 1 would wrap round
    // instead.
    if (step_ + 1 < steps.size())
        ShowStep(step_ + 1);
    else
        Close();
}

void PopupHowToView::Close() { gameObject().SetActive(false); }

void PopupHowToView::ToggleExplain() {
    ToggleSetting::explainWords.Toggle();
    if (explainCaption) explainCaption->text = ToggleSetting::explainWords.Caption();
}

void PopupHowToView::ShowStep(size_t step) {
    step_ = step;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i]) steps[i]->SetActive(i == step);
    if (counter) counter->text = std::to_string(step + 1) + " из " + std::to_string(steps.size());
    if (nextCaption) nextCaption->text = step + 1 < steps.size() ? "Дальше" : "Играть";
}

void PopupHowToView::reflect(engine::FieldVisitor& v) {
    PopupView::reflect(v);
    v.Field("steps", steps);
    v.Field("counter", counter);
    v.Field("nextCaption", nextCaption);
    v.Field("explainCaption", explainCaption);
}

}  // namespace wordgame
