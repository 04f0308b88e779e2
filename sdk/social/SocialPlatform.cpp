/*
 * Gives fixed signed-out answers, and posts the failed result to the main thread so the callback
 * never runs inside Authenticate itself.
 */
#include "sdk/social/SocialPlatform.h"

#include "engine/core/World.h"

namespace sdk {

bool SocialPlatform::IsAuthenticated() { return false; }

const std::string& SocialPlatform::UserId() {
    static const std::string none;
    return none;
}

void SocialPlatform::Authenticate(std::function<void(bool success)> onResult) {
    engine::World::current().mainThread().Post([onResult = std::move(onResult)] {
        if (onResult) onResult(false);
    });
}

}  // namespace sdk
