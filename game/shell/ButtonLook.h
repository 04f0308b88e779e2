#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace wordgame {

// Shows a button's state over whatever colours it has: a veil drawn on top of
// it darkens it while the pointer is over it or holds it down, and pales it,
// label and all, while it cannot be used (a letter already in the composed
// word). The veil is hidden in the normal state, so a button at rest draws as
// it did without a look.
class ButtonLook : public engine::Component {
public:
    enum class State { Normal, Hovered, Pressed, Disabled };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> veil;  // a child over the button that catches no pointers

    static constexpr engine::Color kHoveredVeil{0.15f, 0.20f, 0.23f, 0.10f};
    static constexpr engine::Color kPressedVeil{0.15f, 0.20f, 0.23f, 0.25f};
    static constexpr engine::Color kDisabledVeil{0.96f, 0.94f, 0.90f, 0.62f};

    // Its Update reads only the UI (whether the button can be used, what lies
    // under the pointer) and the pointer: a frame at rest does not call it.
    static constexpr engine::UpdateRate kUpdateRate = engine::UpdateRate::OnUiOrPointerMove;

    State Current() const;
    // Forgets the button under the pointer; registered with the static-state reset.
    static void ResetStatics();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    // The button the mouse is over, shared by every look.
    static engine::Button* UnderPointer();
};

}  // namespace wordgame
