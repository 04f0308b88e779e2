/*
 * Compares the graphics with those of the last paint and redraws only the areas that differ.
 * RepaintChanges checks the version counts and frame size first and may return without gathering;
 * otherwise Repaint gets the areas from DirtyAreas and draws the graphics that reach into each.
 * DirtyAreas also replaces the remembered looks, reaches and order, so it has to run once per
 * paint, before the drawing looks up reaches.
 */
#include "engine/render/UiRepainter.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/LookVersion.h"
#include "engine/core/UiVersion.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// More separate areas than this are painted as one: each costs a walk over every graphic.
constexpr size_t kMostAreas = 8;

bool Overlap(const Rect& a, const Rect& b) { return !a.Intersect(b).empty(); }

// Overlapping areas become their bounding rectangle until none overlap.
std::vector<Rect> Merged(std::vector<Rect> areas) {
    // An empty area would still count towards the limit and have a frame begun for it.
    std::erase_if(areas, [](const Rect& area) { return area.empty(); });
    // Starts over after each merge, as the grown area may now meet one already passed and the
    // erase has shifted the indexes. Each merge removes an area, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (Overlap(areas[i], areas[j])) {
                    areas[i] = areas[i].Union(areas[j]);
                    areas.erase(areas.begin() + long(j));
                    merged = true;
                }
    }
    if (areas.size() > kMostAreas) {
        Rect all = areas.front();
        for (const Rect& area : areas) all = all.Union(area);
        areas.assign(1, all);
    }
    return areas;
}

}  // namespace

std::vector<Rect> UiRepainter::Repaint(Renderer& renderer, Color background, const std::vector<DrawnGraphic>& graphics) {
    std::vector<Rect> areas = DirtyAreas(renderer, graphics);
    for (const Rect& area : areas) {
        renderer.BeginFrame(background, area);
        for (const DrawnGraphic& drawn : graphics)
            if (Overlap(shown_.at(drawn.graphic->id()).reach, area)) UiPainter::PaintOne(renderer, drawn);
        renderer.EndFrame();
    }
    return areas;
}

std::vector<Rect> UiRepainter::RepaintChanges(Renderer& renderer, Color background,
                                              const std::function<std::vector<DrawnGraphic>()>& gather) {
    // The remembered size starts at 0 by 0, so the first call with a real frame goes on to paint.
    const bool sameSize = renderer.width() == width_ && renderer.height() == height_;
    if (sameSize && layoutSeen_ == UiVersion::current() && looksSeen_ == LookVersion::current()) return {};
    // Read before gathering: a change made while gathering shows at the next call.
    layoutSeen_ = UiVersion::current();
    looksSeen_ = LookVersion::current();
    return Repaint(renderer, background, gather());
}

std::vector<Rect> UiRepainter::DirtyAreas(Renderer& renderer, const std::vector<DrawnGraphic>& graphics) {
    const Rect screen{0, 0, float(renderer.width()), float(renderer.height())};
    const bool resized = renderer.width() != width_ || renderer.height() != height_;
    width_ = renderer.width();
    height_ = renderer.height();
    // Has to run while shown_ and order_ still describe the last paint.
    const bool reordered = !SameOrderOfThoseThatStayed(graphics);

    std::vector<Rect> dirty;
    std::unordered_map<ObjectId, Shown, ObjectIdHash> now;
    std::vector<ObjectId> order;
    order.reserve(graphics.size());
    for (const DrawnGraphic& drawn : graphics) {
        ObjectId id = drawn.graphic->id();
        uint64_t look = UiPainter::Look(drawn);
        auto before = shown_.find(id);
        Shown& shown = now[id];
        // A reach is cut to the frame, so after a resize the old one cannot be reused.
        if (before != shown_.end() && before->second.look == look && !resized) {
            shown = before->second;
        } else {
            shown = {look, UiPainter::Reach(renderer, drawn)};
            dirty.push_back(shown.reach);
            // The old place needs repainting too, to clear what was drawn there.
            if (before != shown_.end()) dirty.push_back(before->second.reach);
        }
        order.push_back(id);
    }
    for (ObjectId id : order_)
        if (!now.count(id)) dirty.push_back(shown_.at(id).reach);
    shown_ = std::move(now);
    order_ = std::move(order);
    // Comes after the state is replaced, so the next call compares with this list even when the
    // whole screen is repainted.
    if (resized || reordered) return {screen};
    return Merged(std::move(dirty));
}

// Walks the old and new lists together, skipping new ids in one and gone ids in the other. After A
// B C, the list A D C passes: D is new, B is gone, C meets C. The list C A fails at once, as C
// meets A.
bool UiRepainter::SameOrderOfThoseThatStayed(const std::vector<DrawnGraphic>& graphics) const {
    std::unordered_set<ObjectId, ObjectIdHash> present;
    for (const DrawnGraphic& drawn : graphics) present.insert(drawn.graphic->id());
    auto before = order_.begin();
    for (const DrawnGraphic& drawn : graphics) {
        ObjectId id = drawn.graphic->id();
        if (!shown_.count(id)) continue;  // new: its own area is dirty
        while (before != order_.end() && !present.count(*before)) ++before;  // gone: its area is dirty
        if (before == order_.end() || *before != id) return false;
        ++before;
    }
    return true;
}

}  // namespace engine
