/*
 * Stores the interactable answer with the UiVersion it was worked out at, so calls between two UI
 * changes skip the canvas group check.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (interactableAt_ != UiVersion::current()) {
        interactableThen_ = interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
        interactableAt_ = UiVersion::current();
    }
    return interactableThen_;
}

void Selectable::reflect(FieldVisitor& v) { v.Field("interactable", interactable.Edit()); }

}  // namespace engine
