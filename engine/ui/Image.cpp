/*
 * Visits an image's look by field name, after the fields its Graphic base visits, so the base's
 * fields come first.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::reflect(FieldVisitor& v) {
    Graphic::reflect(v);
    v.Field("sprite", sprite.Edit());
    v.Field("type", type.Edit());
    v.Field("fillMethod", fillMethod.Edit());
    v.Field("fillAmount", fillAmount.Edit());
    v.Field("cornerRadius", cornerRadius.Edit());
    v.Field("outlineColor", outlineColor.Edit());
    v.Field("outlineWidth", outlineWidth.Edit());
}

}  // namespace engine
