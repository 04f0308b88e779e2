#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The device: its model, its operating system, and an identifier made once
// per installation and kept in the data folder.
class SystemInfo {
public:
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
    static const std::string& deviceUniqueIdentifier();
    // The separator of the device's number format: ',' for Russian, '.' when unknown.
    static char decimalSeparator();
    // The decimal separator of a POSIX locale name such as "ru_RU.UTF-8".
    static char DecimalSeparatorOf(std::string_view locale);

    struct State {
        std::string deviceModel;
        std::string operatingSystem;
        std::filesystem::path dataFolder;
        std::string deviceId;  // read or made on first use
        char decimalSeparator = '.';

        // Reads the machine's model and system names, and its number format.
        void DetectHost();
        const std::string& DeviceId();
    };
};

}  // namespace engine
