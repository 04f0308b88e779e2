/*
 * Finds root canvases and settles a canvas's scale factor. Roots searches down from the scenes'
 * root objects, while RootOf climbs from one object.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentLookup.h"

namespace engine {
namespace {

void CollectRoots(GameObject& object, std::vector<Canvas*>& roots) {
    if (Canvas* canvas = ComponentLookup::Get<Canvas>(object)) {
        roots.push_back(canvas);
        // Stopping here leaves out nested canvases, since everything below belongs to this root.
        return;
    }
    for (size_t i = 0; i < object.childCount(); ++i) CollectRoots(object.GetChild(i), roots);
}

}  // namespace

float Canvas::UpdateScaleFactor(Vector2 screenSize) {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) scaleFactor = scaler->ScaleFactorFor(screenSize);
    // A zero side in the reference resolution can make the factor infinite or NaN; both fail here,
    // as do zero and negative values.
    if (std::isfinite(scaleFactor.get()) && scaleFactor > 0) return scaleFactor;
    if (!reportedBadScale_)
        Log::Warning("Canvas " + gameObject().path() + ": scale factor " + std::to_string(scaleFactor.get()) +
                     " is not a positive number (check the canvas scaler's reference resolution); using 1");
    // Never reset, so a scaler that yields a bad factor on each call logs only once.
    reportedBadScale_ = true;
    scaleFactor = 1;
    return scaleFactor;
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    for (Scene* scene : World::current().scenes().searchOrder())
        for (const auto& root : scene->roots()) CollectRoots(*root, roots);
    return roots;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    // Climbs to the top without stopping early, so the last canvas found is the outermost.
    for (const GameObject* at = &object; at; at = at->parent())
        if (Canvas* canvas = ComponentLookup::Get<Canvas>(*at)) outermost = canvas;
    return outermost;
}

void Canvas::reflect(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder.Edit());
    v.Field("overrideSorting", overrideSorting.Edit());
    v.Field("scaleFactor", scaleFactor.Edit());
}

}  // namespace engine
