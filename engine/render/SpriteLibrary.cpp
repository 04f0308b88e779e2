/*
 * Draws named shapes into square coverage masks and keeps them by name and side. Get finds the
 * shape's distance function, then looks for a cached mask, and on a miss has Rasterise sample the
 * function at each pixel's centre. Shapes are laid out in a unit square, so one definition serves
 * different sizes.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Shapes.h"

namespace engine {
namespace {

using namespace shapes;

constexpr long kIdleFramesKept = 300;

// Each sprite is a signed distance over the unit square, y down.
using Outline = float (*)(Vector2);

// A capsule whose two ends coincide is a circle; radius 0.5 makes it touch the square's sides.
float Dot(Vector2 p) { return CapsuleDistance(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f); }

float Check(Vector2 p) {
    constexpr float kStroke = 0.08f;
    return std::min(CapsuleDistance(p, {0.14f, 0.54f}, {0.40f, 0.78f}, kStroke),
                    CapsuleDistance(p, {0.40f, 0.78f}, {0.86f, 0.24f}, kStroke));
}

float Backspace(Vector2 p) {
    constexpr float kStroke = 0.045f;
    constexpr std::array<Vector2, 5> kTag{{{0.05f, 0.5f}, {0.33f, 0.2f}, {0.95f, 0.2f}, {0.95f, 0.8f}, {0.33f, 0.8f}}};
    // The absolute distance less the stroke leaves a band along the edge, so the tag is hollow.
    float tag = std::abs(PolygonDistance(p, kTag)) - kStroke;
    float cross = std::min(CapsuleDistance(p, {0.52f, 0.38f}, {0.76f, 0.62f}, kStroke),
                           CapsuleDistance(p, {0.52f, 0.62f}, {0.76f, 0.38f}, kStroke));
    return std::min(tag, cross);
}

float Star(Vector2 p) {
    // Built once, on first use. Tips (0.5) and notches (0.2) alternate every 36 degrees from the
    // top. The centre sits at 0.55 because the lower tips reach down only about 0.4, so the star
    // spans roughly 0.05 to 0.95.
    static const std::array<Vector2, 10> kCorners = [] {
        std::array<Vector2, 10> corners;
        for (size_t i = 0; i < corners.size(); ++i) {
            float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
            float radius = i % 2 == 0 ? 0.5f : 0.2f;
            corners[i] = {0.5f + radius * std::sin(angle), 0.55f - radius * std::cos(angle)};
        }
        return corners;
    }();
    return PolygonDistance(p, kCorners);
}

Outline OutlineOf(std::string_view name) {
    if (name == "dot") return Dot;
    if (name == "check") return Check;
    if (name == "backspace") return Backspace;
    if (name == "star") return Star;
    return nullptr;
}

AlphaMask Rasterise(Outline outline, int side) {
    AlphaMask mask{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side)};
    const float scale = static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Vector2 unit{(x + 0.5f) / scale, (y + 0.5f) / scale};
            // Coverage works in pixels, hence the scaling: a centre right on the edge has distance
            // 0, coverage 0.5 and alpha 128.
            float coverage = Coverage(outline(unit) * scale);
            mask.alpha[static_cast<size_t>(y) * side + x] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return mask;
}

}  // namespace

SpriteLibrary::SpriteLibrary() : masks_(kIdleFramesKept) {}

bool SpriteLibrary::Has(std::string_view name) { return OutlineOf(name) != nullptr; }

// The pointer leads into the cache, so it is good only while the entry stays there.
const AlphaMask* SpriteLibrary::Get(std::string_view name, int side) {
    Outline outline = OutlineOf(name);
    if (!outline) return nullptr;
    std::pair<std::string, int> key{std::string(name), side};
    if (AlphaMask* cached = masks_.Find(key)) return cached;
    return &masks_.Insert(std::move(key), Rasterise(outline, side));
}

}  // namespace engine
