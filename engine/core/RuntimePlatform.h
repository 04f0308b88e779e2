/*
 * Declares the supported platforms and the conversions between them and their names.
 */
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, IOS, Desktop };

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);  // "android", "ios", "desktop"
std::string_view RuntimePlatformName(RuntimePlatform platform);

}  // namespace engine
