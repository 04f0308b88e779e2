/*
 * Describes the host machine and supplies a lasting device id. DetectHost fills in the model,
 * system name and decimal separator, which the static getters read from the current world's state.
 * DeviceId works lazily: it returns the cached id, else a valid one from the data folder, else
 * makes and stores a new one, so dataFolder must be set before the first call.
 */
#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device-id";

SystemInfo::State& state() { return World::current().systemInfo(); }

// Accepts exactly what NewDeviceId produces; uppercase digits are refused too.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewDeviceId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight hex digits and the terminating zero. Zero padding keeps each word at full width,
        // so four words always give 32 characters.
        char word[9];
        std::snprintf(word, sizeof word, "%08x", unsigned(entropy()));
        id += word;
    }
    return id;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string ReadFileText(const char* path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// The locale that decides number formatting, in POSIX order of precedence.
std::string_view NumericLocale() {
    // A variable that is set but empty counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}

}  // namespace

const std::string& SystemInfo::deviceModel() { return state().deviceModel; }
const std::string& SystemInfo::operatingSystem() { return state().operatingSystem; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return state().DeviceId(); }
char SystemInfo::decimalSeparator() { return state().decimalSeparator; }

char SystemInfo::DecimalSeparatorOf(std::string_view locale) {
    // Languages whose numbers are written with a decimal comma; the rest use a point.
    static constexpr std::string_view kCommaLanguages[] = {
        "az", "be", "bg", "cs", "da", "de", "el", "es", "et", "fi", "fr", "hr", "hu", "hy", "id", "it", "ka",
        "kk", "ky", "lt", "lv", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sr", "sv", "tg",
        "tr", "uk", "uz", "vi"};
    // "pt_BR.UTF-8" is cut to "pt", which is listed and gives a comma. "C" has no delimiter, so it
    // is compared whole and gives a point.
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return std::find(std::begin(kCommaLanguages), std::end(kCommaLanguages), language) != std::end(kCommaLanguages)
               ? ','
               : '.';
}

void SystemInfo::State::DetectHost() {
    utsname names{};
    // If uname fails, operatingSystem keeps its earlier value.
    if (uname(&names) == 0) operatingSystem = std::string(names.sysname) + " " + names.release;
    // A file that can't be opened reads as empty text, which leads to the fallback name.
    deviceModel = ReadFileText("/sys/devices/virtual/dmi/id/product_name");
    if (deviceModel.empty()) deviceModel = "Desktop";
    decimalSeparator = DecimalSeparatorOf(NumericLocale());
}

const std::string& SystemInfo::State::DeviceId() {
    if (!deviceId.empty()) return deviceId;
    std::filesystem::path file = dataFolder / kDeviceIdFile;
    if (std::filesystem::exists(file)) {
        std::string stored = ReadFirstLine(file);
        if (IsDeviceId(stored)) return deviceId = stored;
        std::string error;
        // Moving the invalid file away keeps its content, which the write below would otherwise
        // replace.
        auto aside = DurableFile::MoveAside(file, error);
        Log::Warning("Device id file " + file.string() + " is unreadable; " +
                     (aside ? "moved to " + aside->string() : "could not be moved aside: " + error) +
                     "; a new id was made");
    }
    deviceId = NewDeviceId();
    // The newline is dropped again by getline on reading, so the stored id still has 32
    // characters. Mode 0600 limits the file to its owner. If writing fails, the id still serves
    // this run from the cache, but a later run makes another.
    if (std::string error; !DurableFile::Replace(file, deviceId + "\n", error, 0600))
        Log::Error("Device id not kept: " + error);
    return deviceId;
}

}  // namespace engine
