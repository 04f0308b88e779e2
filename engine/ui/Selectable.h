#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiField.h"

namespace engine {

// A control the player can operate while it is interactable, enabled on an
// active object, and no canvas group above it forbids interaction.
class Selectable : public Component {
public:
    UiField<bool> interactable{true};

    // Worked out again only after the UI changed: looks poll it every frame.
    bool IsInteractable() const;
    void reflect(FieldVisitor& v) override;

private:
    mutable uint64_t interactableAt_ = 0;  // the UiVersion it was worked out at
    mutable bool interactableThen_ = false;
};

}  // namespace engine
