#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::reflect(FieldVisitor& v) { v.Field("interactable", interactable); }

}  // namespace engine
