#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawnGraphic.h"

namespace engine {

class GameObject;
class RectTransform;

// Questions about the UI as it is now. Screen coordinates are pixels with the
// origin at the bottom-left, as Input's are. Each question lays out first when
// something changed since the last layout, so changes made earlier in the
// frame count; otherwise it reads the last layout's rectangles.
class UI {
public:
    static Rect ScreenRect(const RectTransform& rect);
    // Of the object's RectTransform, or of the nearest one above it.
    static Rect ScreenRect(const GameObject& object);
    // The rectangle's size in its own (reference) units.
    static Vector2 Size(const RectTransform& rect);
    // Where the soft masks above the object clip it; none when none do.
    static std::optional<Rect> ClipRectOf(const GameObject& object);

    // The enabled graphics on active objects of enabled canvases, back to
    // front: by sorting order, then hierarchy order (later siblings and
    // children on top). Those that cannot reach a pixel of the screen inside
    // their masks are left out: drawn, they would show nothing, and no point
    // on the screen hits them.
    static std::vector<DrawnGraphic> GraphicsInDrawOrder();
    // The same from the layout the frame already made: for the render stage,
    // which comes right after the frame's layout.
    static std::vector<DrawnGraphic> GraphicsAsLaidOut();
    // The object of the topmost raycast target containing `point`, inside the
    // screen and inside the masks above it; null when there is none. The
    // targets are gathered again only after a change hit-testing reads.
    static GameObject* RaycastAt(Vector2 point);
    // The same over graphics already gathered, for many questions about one frame.
    static GameObject* RaycastIn(const std::vector<DrawnGraphic>& graphics, Vector2 point);

private:
    // What a subtree inherits from the objects above it.
    struct Inherited {
        int sortingOrder = 0;
        CanvasGroup::Effect groups;
        std::optional<Rect> clip;
        float softness = 0;  // of the nearest mask above, in reference units
        float pixelsPerUnit = 1;
        Rect visible;  // the whole screen pixels inside the clip: nothing below shows elsewhere
    };
    static void CollectGraphics(GameObject& object, Inherited inherited, std::vector<DrawnGraphic>& into);
    static const std::vector<DrawnGraphic>& RaycastTargets();

    struct TargetsStamp {
        uint64_t version = 0;
        uint64_t pass = 0;
        friend bool operator==(const TargetsStamp&, const TargetsStamp&) = default;
    };
    static std::vector<DrawnGraphic> targets_;
    static TargetsStamp targetsMadeAt_;
};

}  // namespace engine
