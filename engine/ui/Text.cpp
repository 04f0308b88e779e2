#include "engine/ui/Text.h"

namespace engine {

void Text::reflect(FieldVisitor& v) {
    Graphic::reflect(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("fontStyle", fontStyle);
    v.Field("alignment", alignment);
}

}  // namespace engine
