#pragma once

#include <functional>
#include <string>

namespace sdk {

// The platform's game-services sign-in (Game Center, Google Play Games). This
// program runs on a desktop, where no such service exists: the user is never
// signed in, and a sign-in request reports failure on a later frame.
class SocialPlatform {
public:
    static bool IsAuthenticated();
    static const std::string& UserId();  // empty while not signed in
    static void Authenticate(std::function<void(bool success)> onResult);
};

}  // namespace sdk
