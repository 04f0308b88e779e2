/*
 * Forwards static preference calls to one process-wide store pointer. Each forwarding call asks
 * StoreFor for the store, which returns the installed one or reports the misuse and gives null. On
 * null, setters do nothing, getters return the caller's default, and HasKey and Save return false.
 * Use() therefore has to come before the first preference call.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cassert>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

// Null until the first Use(), and unlocked, so installing and calling must share a thread.
PreferenceStore* currentStore = nullptr;

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) { currentStore = store; }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (auto* store = StoreFor("SetInt", key)) store->SetInt(key, value);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto* store = StoreFor("GetInt", key);
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* store = StoreFor("SetString", key)) store->SetString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* store = StoreFor("GetString", key);
    // The default is copied into a string of its own, so the result does not depend on the
    // caller's view.
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* store = StoreFor("SetFloat", key)) store->SetFloat(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto* store = StoreFor("GetFloat", key);
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetBool(std::string_view key, bool value) {
    if (auto* store = StoreFor("SetBool", key)) store->SetBool(key, value);
}

bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    auto* store = StoreFor("GetBool", key);
    return store ? store->GetBool(key, defaultValue) : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto* store = StoreFor("HasKey", key);
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* store = StoreFor("DeleteKey", key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (auto* store = StoreFor("DeleteAll")) store->DeleteAll();
}

bool PlayerPrefs::Save() {
    auto* store = StoreFor("Save");
    // False means either no store or a save the store reported as failed.
    return store && store->Save();
}

void PlayerPrefs::BeginGroup() {
    if (auto* store = StoreFor("BeginGroup")) store->BeginGroup();
}

void PlayerPrefs::EndGroup() {
    if (auto* store = StoreFor("EndGroup")) store->EndGroup();
}

// The arguments serve only the error text: "GetInt" with key lives logs
// PlayerPrefs.GetInt("lives"), while "Save" without a key logs PlayerPrefs.Save().
PreferenceStore* PlayerPrefs::StoreFor(std::string_view call, std::optional<std::string_view> key) {
    if (currentStore) return currentStore;
    Log::Error(fmt::format("PlayerPrefs.{}({}): no preference store installed", call,
                           key ? fmt::format("\"{}\"", *key) : std::string()));
    // A string literal is never null, so its negation always fails the assert and shows the text.
    // Logging comes first because the assert may end the process.
    assert(!"PlayerPrefs used with no preference store installed");
    return nullptr;
}

}  // namespace engine
