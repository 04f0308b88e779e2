/*
 * Limits calls per key by refilling a token bucket from the time passed since its last use, under
 * one mutex for all keys.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {
constexpr size_t bucketsBeforeCleanup = 100000;
}

int RateLimiter::Take(const std::string& key, std::int64_t now) {
    // At least 1, or a rate below one a second could never gather a whole token.
    double capacity = std::max(1.0, rate_);
    std::lock_guard lock(mutex_);
    if (buckets_.size() > bucketsBeforeCleanup) ForgetFullBuckets(now);
    auto [found, added] = buckets_.try_emplace(key, Bucket{capacity, now});
    Bucket& bucket = found->second;
    // A clock that steps back adds nothing.
    double elapsed = double(std::max<std::int64_t>(0, now - bucket.updated)) / 1000.0;
    bucket.tokens = std::min(capacity, bucket.tokens + elapsed * rate_);
    bucket.updated = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    // At rate 0.5 with an empty bucket, (1 - 0) / 0.5 gives 2 seconds.
    return std::max(1, int(std::ceil((1.0 - bucket.tokens) / rate_)));
}

// The caller holds the mutex. A full bucket equals a new one, so dropping it changes no answer.
void RateLimiter::ForgetFullBuckets(std::int64_t now) {
    double capacity = std::max(1.0, rate_);
    std::erase_if(buckets_, [&](const auto& entry) {
        double elapsed = double(now - entry.second.updated) / 1000.0;
        return entry.second.tokens + elapsed * rate_ >= capacity;
    });
}

}  // namespace backend
