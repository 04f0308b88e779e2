/*
 * Hands the fields shared by graphics to a visitor by name.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::reflect(FieldVisitor& v) {
    v.Field("color", color.Edit());
    v.Field("raycastTarget", raycastTarget.Edit());
}

}  // namespace engine
