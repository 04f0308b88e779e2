#include "game/shell/PopupSettingsView.h"

#include <string>

#include "game/shell/ProgressReset.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void PopupSettingsView::Show() {
    ShowChoices(true);
    ShowStates();
    gameObject().SetActive(true);
}

void PopupSettingsView::Close() { gameObject().SetActive(false); }

void PopupSettingsView::ToggleSound() {
    PrefKeys::sound.Set(!PrefKeys::sound.GetOr(true));
    ShowStates();
}

void PopupSettingsView::ToggleExplain() {
    PrefKeys::explainWords.Set(!PrefKeys::explainWords.Get());
    ShowStates();
}

void PopupSettingsView::ToggleMotion() {
    PrefKeys::reducedMotion.Set(!PrefKeys::reducedMotion.Get());
    ShowStates();
}

void PopupSettingsView::AskReset() { ShowChoices(false); }
void PopupSettingsView::CancelReset() { ShowChoices(true); }

void PopupSettingsView::ConfirmReset() {
    ProgressReset::Run();
    Close();
    SceneLoaderController::Instance()->LoadMenu();
}

void PopupSettingsView::ShowChoices(bool shown) {
    if (choices) choices->SetActive(shown);
    if (confirmation) confirmation->SetActive(!shown);
}

void PopupSettingsView::ShowStates() {
    if (soundCaption) soundCaption->text = PrefKeys::sound.GetOr(true) ? "Звук: включён" : "Звук: выключен";
    if (explainCaption)
        explainCaption->text = std::string("Объяснять, почему слово не подошло: ") +
                               (PrefKeys::explainWords.Get() ? "да" : "нет");
    if (motionCaption) motionCaption->text = std::string("Меньше движения: ") + (PrefKeys::reducedMotion.Get() ? "да" : "нет");
}

void PopupSettingsView::reflect(engine::FieldVisitor& v) {
    v.Field("soundCaption", soundCaption);
    v.Field("explainCaption", explainCaption);
    v.Field("motionCaption", motionCaption);
    v.Field("choices", choices);
    v.Field("confirmation", confirmation);
}

}  // namespace wordgame
