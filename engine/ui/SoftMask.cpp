/*
 * Folds the enabled masks above an object into one clip rectangle, one ancestor at a time.
 * Rectangles come from the last layout and none is run here, so a caller needing current ones runs
 * LayoutPass first.
 */
#include "engine/ui/SoftMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/LayoutPass.h"

namespace engine {
std::optional<Rect> SoftMask::ClipAbove(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* at = object.parent(); at; at = at->parent()) clip = ClipBelow(clip, *at);
    return clip;
}

std::optional<Rect> SoftMask::ClipBelow(std::optional<Rect> clip, const GameObject& object) {
    auto* mask = ComponentLookup::Get<SoftMask>(object);
    if (!mask || !mask->enabled()) return clip;
    Rect rect = LayoutPass::LastScreenRect(object);
    // No clip yet means unbounded, so the first mask's rectangle is taken whole.
    return clip ? clip->Intersect(rect) : rect;
}

std::optional<float> SoftMask::SoftnessOn(const GameObject& object) {
    auto* mask = ComponentLookup::Get<SoftMask>(object);
    if (!mask || !mask->enabled()) return std::nullopt;
    return mask->softness;
}

void SoftMask::reflect(FieldVisitor& v) { v.Field("softness", softness.Edit()); }

}  // namespace engine
