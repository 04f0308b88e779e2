#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/level/functions.h"
#include "game/shell/PopupView.h"

namespace wordgame {

// Shown the moment a level's last word is found: how many words, and the way
// on to the next level or back to the menu. The card fades in, unless the
// player asked for less motion.
class PopupLevelCompleteView : public Project::UI::PopupView {
public:
    engine::Ref<engine::Text> summary;
    engine::Ref<engine::Text> extras;  // the extra words found, when the player asked to see them
    engine::Ref<engine::CanvasGroup> card;
    engine::Ref<functions> actions;

    static constexpr float kAppearSeconds = 0.3f;

    void Show(int32_t wordsFound);
    void Close() override;
    void Next();
    void Menu();

    void reflect(engine::FieldVisitor& v) override;

private:
    engine::Routine Appear();
};

}  // namespace wordgame
