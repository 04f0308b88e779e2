#pragma once

#include <string>

namespace Project::Utils {

// The app's small platform facade.
class PlatformUtil {
public:
    // Shows the scene's message popup, if it has one; otherwise nothing is shown.
    static void ShowAlert(const std::string& title, const std::string& msg);
    static bool IsAmazon() { return false; }
    static void ShowBezel(const std::string& /*msg*/) {}
    static void HideBezel() {}
};

}  // namespace Project::Utils
