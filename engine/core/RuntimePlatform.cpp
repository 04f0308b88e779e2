/*
 * Converts between platform values and their lowercase names. Parsing needs an exact,
 * case-sensitive match and gives nullopt for anything else.
 */
#include "engine/core/RuntimePlatform.h"

namespace engine {

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
    if (name == "android") return RuntimePlatform::Android;
    if (name == "ios") return RuntimePlatform::IOS;
    if (name == "desktop") return RuntimePlatform::Desktop;
    return std::nullopt;
}

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IOS: return "ios";
        case RuntimePlatform::Desktop: return "desktop";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "desktop";
}

}  // namespace engine
