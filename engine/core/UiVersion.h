#pragma once

#include "engine/core/ChangeCount.h"

namespace engine {

// Counts changes to what the UI's layout and hit-testing read: rectangles,
// layout groups and elements, scroll positions, canvas scales and sorting,
// raycast targets, canvas groups' blocking and masks, the trees' shape,
// active and enabled states. Not how things look (see LookVersion). The
// layout pass and the raycast targets are remembered with the count they
// were made at and stand until it moves. Changes made by the layout pass
// itself (groups placing their children) do not count.
using UiVersion = ChangeCount<class LayoutChanges>;

}  // namespace engine
