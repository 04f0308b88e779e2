/*
 * Shows the settings popup in one of two states, the choices or the reset question, and keeps its
 * captions in step with the stored settings. Each toggle writes the store first and then rereads
 * the captions from it, so the text reflects what was saved.
 */
#include "game/shell/PopupSettingsView.h"

#include "game/shell/ProgressReset.h"
#include "game/shell/SceneLoaderController.h"
#include "game/shell/ToggleSetting.h"

namespace wordgame {

void PopupSettingsView::Show() {
    // A popup closed while the reset question was open would otherwise come back with the question
    // still showing.
    ShowChoices(true);
    ShowStates();
    gameObject().SetActive(true);
}

void PopupSettingsView::Close() { gameObject().SetActive(false); }

void PopupSettingsView::ToggleSound() {
    ToggleSetting::sound.Toggle();
    ShowStates();
}

void PopupSettingsView::ToggleExplain() {
    ToggleSetting::explainWords.Toggle();
    ShowStates();
}

void PopupSettingsView::ToggleMotion() {
    ToggleSetting::reducedMotion.Toggle();
    ShowStates();
}

void PopupSettingsView::AskReset() { ShowChoices(false); }
void PopupSettingsView::CancelReset() { ShowChoices(true); }

void PopupSettingsView::ConfirmReset() {
    // The reset has to finish before the menu loads, so that the menu starts on the cleared store.
    ProgressReset::Run();
    Close();
    SceneLoaderController::Instance()->LoadMenu();
}

void PopupSettingsView::ShowChoices(bool shown) {
    if (choices) choices->SetActive(shown);
    if (confirmation) confirmation->SetActive(!shown);
}

void PopupSettingsView::ShowStates() {
    if (soundCaption) soundCaption->text = ToggleSetting::sound.Caption();
    if (explainCaption) explainCaption->text = ToggleSetting::explainWords.Caption();
    if (motionCaption) motionCaption->text = ToggleSetting::reducedMotion.Caption();
}

void PopupSettingsView::reflect(engine::FieldVisitor& v) {
    PopupView::reflect(v);
    v.Field("soundCaption", soundCaption);
    v.Field("explainCaption", explainCaption);
    v.Field("motionCaption", motionCaption);
    v.Field("choices", choices);
    v.Field("confirmation", confirmation);
}

}  // namespace wordgame
