#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

// A token bucket per key (an account, or an address before login): `rate`
// calls a second, with bursts of up to one second's worth.
class RateLimiter {
public:
    explicit RateLimiter(double rate) : rate_(rate) {}

    // 0 when the call may go ahead; otherwise the whole seconds to wait.
    int Take(const std::string& key, std::int64_t nowMilliseconds);

private:
    struct Bucket {
        double tokens;
        std::int64_t updated;
    };

    void ForgetFullBuckets(std::int64_t now);

    double rate_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace backend
