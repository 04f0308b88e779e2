#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace wordgame {

// What the classic scripts do alike to letter boxes, word rows and pages.
class ClassicBoard {
public:
    // A letter box shows its letter for good: no background, no button, no longer tagged "A".
    static void OpenBox(engine::GameObject& box);
    // A found word row: renamed "XXXXX", out of the registries, its letters
    // shown in bold in the found-word colour.
    static void MarkFound(engine::GameObject& row);
    // The number of a page named "panel" + number; none for any other name.
    static std::optional<int32_t> PageNumber(const engine::GameObject& page);
    // Every page-switch button: `on` for page `shown`, grey for the others.
    static void ColourSwitches(int32_t shown, engine::Color on);
};

}  // namespace wordgame
