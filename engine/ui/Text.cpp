#include "engine/ui/Text.h"

namespace engine {

void Text::reflect(FieldVisitor& v) {
    Graphic::reflect(v);
    v.Field("text", text.Edit());
    v.Field("fontSize", fontSize.Edit());
    v.Field("fontStyle", fontStyle.Edit());
    v.Field("alignment", alignment.Edit());
}

}  // namespace engine
