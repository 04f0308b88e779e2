/*
 * Measures elapsed seconds on the monotonic clock, unaffected by changes to system time.
 */
#include "engine/core/SystemClock.h"

namespace engine {

double SystemClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace engine
