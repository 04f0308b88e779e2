#pragma once

#include "engine/core/ChangeCount.h"

namespace engine {

// Counts changes to how graphics look that layout does not read: colours,
// canvas groups' opacity, sprites, fills, outlines, texts and their styles,
// masks' soft edges. While neither this nor UiVersion moves, a frame would
// draw the picture the last one drew.
using LookVersion = ChangeCount<class LookChanges>;

}  // namespace engine
