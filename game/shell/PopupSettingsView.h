#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/shell/PopupView.h"

namespace wordgame {

// The menu's settings: sound, explaining refused words, less motion, and
// resetting the progress after a confirmation, which then shows the menu afresh.
class PopupSettingsView : public Project::UI::PopupView {
public:
    engine::Ref<engine::Text> soundCaption;
    engine::Ref<engine::Text> explainCaption;
    engine::Ref<engine::Text> motionCaption;
    engine::Ref<engine::GameObject> choices;       // the settings themselves
    engine::Ref<engine::GameObject> confirmation;  // "are you sure?" in their place

    void Show();
    void Close() override;
    void ToggleSound();
    void ToggleExplain();
    void ToggleMotion();
    void AskReset();
    void CancelReset();
    void ConfirmReset();

    void reflect(engine::FieldVisitor& v) override;

private:
    void ShowChoices(bool shown);
    void ShowStates();
};

}  // namespace wordgame
