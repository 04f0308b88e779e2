/*
 * Visits the size overrides and the opt-out flag by name; sizes pass unclamped, so a negative one
 * still means "not set".
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::reflect(FieldVisitor& v) {
    v.Field("minWidth", minWidth.Edit());
    v.Field("minHeight", minHeight.Edit());
    v.Field("preferredWidth", preferredWidth.Edit());
    v.Field("preferredHeight", preferredHeight.Edit());
    v.Field("flexibleWidth", flexibleWidth.Edit());
    v.Field("flexibleHeight", flexibleHeight.Edit());
    v.Field("ignoreLayout", ignoreLayout.Edit());
}

}  // namespace engine
