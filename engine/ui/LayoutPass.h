#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScreenMapping.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class ScrollRect;

// Computes the rectangles of canvas trees. Each root canvas covers the screen
// in its reference units (screen pixels ÷ its scale factor). Layout groups
// first report their sizes (children before parents), then each object's
// rectangle is computed from its parent's, parents first, and a layout group
// places its children before their rectangles are computed. Objects without
// a RectTransform pass their parent's rectangle on. Inactive objects get
// rectangles too, but only active, enabled groups run.
//
// A pass runs only when something it reads changed since the last one (see
// UiVersion) or the screen has another size; otherwise the rectangles
// stored by the last pass stand.
class LayoutPass {
public:
    // Every canvas of the loaded scenes, when out of date.
    static void Run();
    // Moves each time a pass runs.
    static uint64_t passCount() { return passCount_; }

    // As last laid out: the screen rectangle of the object's RectTransform, or
    // of the nearest one above it; empty outside canvases.
    static Rect LastScreenRect(const GameObject& object);
    // As last laid out: the size of the rectangle in its own units.
    static Vector2 LastSize(const RectTransform& rect);
    // As last laid out: where the graphics of the rectangle's object and of
    // those below it can draw on the screen (see Graphic::Reach); none once
    // anything changed since, as a text's ink follows its words.
    static std::optional<Rect> LastDrawArea(const RectTransform& rect);
    // Works the draw areas out again after looks changed, when the rectangles
    // still stand: for the draw list, which passes over what draws off screen.
    static void RefreshDrawAreas();

private:
    struct Node {
        Rect rect;              // in the parent's units, which are also the object's own
        ScreenMapping mapping;  // the object's own units to screen pixels
    };

    void LayOutCanvas(Canvas& canvas);
    // Returns where the graphics of the object and below can draw (LastDrawArea).
    Rect LayOut(GameObject& object, const Node& parent, bool active);
    Rect OwnDrawArea(GameObject& object, Rect screenRect) const;
    Rect DrawAreaBelow(GameObject& object, Rect screenRect, bool active) const;
    void FollowScroll(const RectTransform& rect, Node& node) const;
    static Node Place(const RectTransform& rect, const Node& parent);
    static void CalculateInputs(GameObject& object);
    static void RunGroups(GameObject& object, Vector2 size);
    static void Store(RectTransform& rect, const Node& node);

    struct Stamp {
        uint64_t version = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp CurrentStamp();

    std::vector<const ScrollRect*> scrollsAbove_;
    float pixelsPerUnit_ = 1;  // the canvas's scale, which texts are drawn at
    static bool running_;
    static uint64_t drawAreasLook_;  // the LookVersion the pass measured the draw areas at
    static Stamp laidOut_;
    static uint64_t passCount_;
};

}  // namespace engine
