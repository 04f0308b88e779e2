#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// The static preference calls game code makes, forwarded to the store the app
// installs with Use(). Calling them with no store installed is a programmer
// error: it asserts in debug builds; release builds log an error naming the
// key and act as an empty store. Main thread only.
class PlayerPrefs {
public:
    // Non-owning; nullptr uninstalls. The store must outlive its use here.
    static void Use(PreferenceStore* store);

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    static void BeginGroup();
    static void EndGroup();

private:
    static PreferenceStore* StoreFor(std::string_view call, std::optional<std::string_view> key = std::nullopt);
};

}  // namespace engine
