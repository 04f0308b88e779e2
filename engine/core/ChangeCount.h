#pragma once

#include <cstdint>

namespace engine {

// A count of one kind of change (`Kind` is a tag), one for every world, so
// what was made in an earlier world never passes for a later one's. Readers
// remember the count they worked from and work again once it has moved.
template <class Kind>
class ChangeCount {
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
