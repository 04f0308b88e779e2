#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The device: its model, its operating system, and an identifier made once
// per installation and kept in the data folder.
class SystemInfo {
public:
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
    static const std::string& deviceUniqueIdentifier();

    struct State {
        std::string deviceModel;
        std::string operatingSystem;
        std::filesystem::path dataFolder;
        std::string deviceId;  // read or made on first use

        // Reads the machine's model and system names.
        void DetectHost();
        const std::string& DeviceId();
    };
};

}  // namespace engine
