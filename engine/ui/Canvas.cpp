#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::reflect(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("scaleFactor", scaleFactor);
}

}  // namespace engine
