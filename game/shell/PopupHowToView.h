#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/shell/PopupView.h"

namespace wordgame {

// "Как играть": how a level is played, in steps turned by "Дальше" and left at
// any step by "Пропустить"; the last step offers to explain refused words.
// Once shown it counts as seen, so the first start shows it only once.
class PopupHowToView : public Project::UI::PopupView {
public:
    std::vector<engine::Ref<engine::GameObject>> steps;
    engine::Ref<engine::Text> counter;      // "1 из 3"
    engine::Ref<engine::Text> nextCaption;  // "Играть" on the last step
    engine::Ref<engine::Text> explainCaption;

    // From the first step.
    void Show();
    void Next();
    void Close() override;
    void ToggleExplain();

    size_t Step() const { return step_; }

    void reflect(engine::FieldVisitor& v) override;

private:
    void ShowStep(size_t step);

    size_t step_ = 0;
};

}  // namespace wordgame
