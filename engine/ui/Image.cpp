#include "engine/ui/Image.h"

namespace engine {

void Image::reflect(FieldVisitor& v) {
    Graphic::reflect(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("cornerRadius", cornerRadius);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
}

}  // namespace engine
