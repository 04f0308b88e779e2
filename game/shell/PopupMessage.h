#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/shell/PopupView.h"

namespace wordgame {

// A popup with a title and a message.
class PopupMessage : public Project::UI::PopupView {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> MsgText;

    void Show(const std::string& title, const std::string& msg);
    void Close() override;

    void reflect(engine::FieldVisitor& v) override;
};

}  // namespace wordgame
