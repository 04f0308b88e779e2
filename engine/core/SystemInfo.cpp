#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device-id";

SystemInfo::State& state() { return World::current().systemInfo(); }

bool IsDeviceId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewDeviceId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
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

}  // namespace

const std::string& SystemInfo::deviceModel() { return state().deviceModel; }
const std::string& SystemInfo::operatingSystem() { return state().operatingSystem; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return state().DeviceId(); }

void SystemInfo::State::DetectHost() {
    utsname names{};
    if (uname(&names) == 0) operatingSystem = std::string(names.sysname) + " " + names.release;
    deviceModel = ReadFileText("/sys/devices/virtual/dmi/id/product_name");
    if (deviceModel.empty()) deviceModel = "Desktop";
}

const std::string& SystemInfo::State::DeviceId() {
    if (!deviceId.empty()) return deviceId;
    std::filesystem::path file = dataFolder / kDeviceIdFile;
    if (std::filesystem::exists(file)) {
        std::string stored = ReadFirstLine(file);
        if (IsDeviceId(stored)) return deviceId = stored;
        std::string error;
        auto aside = DurableFile::MoveAside(file, error);
        Log::Warning("Device id file " + file.string() + " is unreadable; " +
                     (aside ? "moved to " + aside->string() : "could not be moved aside: " + error) +
                     "; a new id was made");
    }
    deviceId = NewDeviceId();
    if (std::string error; !DurableFile::Replace(file, deviceId + "\n", error))
        Log::Error("Device id not kept: " + error);
    return deviceId;
}

}  // namespace engine
