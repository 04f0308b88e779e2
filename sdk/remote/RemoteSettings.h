#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace sdk {

// Integers and booleans by key, delivered from outside the app. Until the first
// delivery every read returns the deployment's default set (SetDefaults), else
// the caller's default; each delivery replaces the whole set at the start of
// the next frame and then raises Updated. Main thread only, except Fetch.
class RemoteSettings {
public:
    using Value = std::variant<std::int32_t, bool>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Raised on the main thread after each delivery has been applied.
    static engine::Event<> Updated;

    // Hands over a complete set of values; safe from any thread.
    static void Fetch(Values values);
    // The values read before any delivery; raises nothing.
    static void SetDefaults(Values values);
    // Fetches the settings document (a JSON object of key → integer or boolean)
    // from `url` and delivers it, keeping it as the last good copy in `copy`.
    // When the fetch fails or the document is malformed (a warning names it and
    // its first fault), the copy is delivered instead; without one the current
    // values stand and Updated is not raised.
    static void FetchDocument(const std::string& url, const std::filesystem::path& copy);

    // A key holding the other kind reads as absent: a warning and the default.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool HasKey(std::string_view key);

private:
    template <class T>
    static T Get(std::string_view key, T defaultValue, std::string_view kindName);
    static void Apply(Values values, int generation);
    static void DocumentArrived(const std::string& url, const std::string& text, const std::filesystem::path& copy);
    static void DeliverCopy(const std::filesystem::path& copy);
};

}  // namespace sdk
