#pragma once

#include "engine/core/Component.h"

namespace engine {

// A control the player can operate while it is interactable and enabled.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
