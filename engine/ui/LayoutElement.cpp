#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::reflect(FieldVisitor& v) {
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
    v.Field("ignoreLayout", ignoreLayout);
}

}  // namespace engine
