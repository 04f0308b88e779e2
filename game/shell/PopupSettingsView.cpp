#include "game/shell/PopupSettingsView.h"

#include "game/shell/ProgressReset.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void PopupSettingsView::Show() {
    ShowChoices(true);
    ShowSoundState();
    gameObject().SetActive(true);
}

void PopupSettingsView::Close() { gameObject().SetActive(false); }

void PopupSettingsView::ToggleSound() {
    PrefKeys::sound.Set(!PrefKeys::sound.GetOr(true));
    ShowSoundState();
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

void PopupSettingsView::ShowSoundState() {
    if (soundCaption) soundCaption->text = PrefKeys::sound.GetOr(true) ? "Звук: включён" : "Звук: выключен";
}

void PopupSettingsView::reflect(engine::FieldVisitor& v) {
    v.Field("soundCaption", soundCaption);
    v.Field("choices", choices);
    v.Field("confirmation", confirmation);
}

}  // namespace wordgame
