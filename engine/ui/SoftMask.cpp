#include "engine/ui/SoftMask.h"

namespace engine {

void SoftMask::reflect(FieldVisitor& v) { v.Field("softness", softness); }

}  // namespace engine
