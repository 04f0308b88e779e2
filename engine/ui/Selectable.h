#pragma once

#include "engine/core/Component.h"

namespace engine {

// A control the player can operate while it is interactable, enabled on an
// active object, and no canvas group above it forbids interaction.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
