#pragma once

#include <cstdint>

namespace engine {

// Counts changes to what the UI's layout and hit-testing read: rectangles,
// layout groups and elements, scroll positions, canvas scales and sorting,
// raycast targets, canvas groups' blocking and masks, the trees' shape,
// active and enabled states. Not how things look (colours, opacity, texts),
// which drawing reads afresh. The layout pass and the raycast targets are
// remembered with the count they were made at and stand until it moves.
// Changes made by the layout pass itself (groups placing their children) do
// not count. One count for every world, so what was made in an earlier world
// never passes for a later one's.
class UiVersion {
public:
    static uint64_t current() { return count_; }
    static void Changed() {
        if (!frozen_) ++count_;
    }

    // While one lives, changes do not count: for the pass that consumes them.
    class Freeze {
    public:
        Freeze() : was_(frozen_) { frozen_ = true; }
        ~Freeze() { frozen_ = was_; }
        Freeze(const Freeze&) = delete;
        Freeze& operator=(const Freeze&) = delete;

    private:
        bool was_;
    };

private:
    static inline uint64_t count_ = 1;
    static inline bool frozen_ = false;
};

}  // namespace engine
