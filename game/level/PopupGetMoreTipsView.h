#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/shell/PopupView.h"

namespace wordgame {

// Offers more tips; its rate button disappears once the player has rated the app.
class PopupGetMoreTipsView : public Project::UI::PopupView {
public:
    engine::Ref<engine::Button> btnComment;

    void Close() override;

    void reflect(engine::FieldVisitor& v) override;

protected:
    // In place of the popup's own enabling step: it is not put on the shown list.
    void OnEnable() override;
};

}  // namespace wordgame
