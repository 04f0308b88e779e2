#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
