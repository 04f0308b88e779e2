#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/SimulatedAdSettings.h"
#include "sdk/remote/RemoteSettings.h"

namespace sdk {

// The settings that differ between deployments, read from a JSON profile
// (field names and meanings in content/deployment/README.md).
struct DeploymentProfile {
    // A backend server the game starts inside its process, on 127.0.0.1.
    struct EmbeddedBackend {
        std::string database;  // a file name in the data folder
        int port = 0;          // 0: a free port
    };

    // Stands for the embedded server's base URL in the addresses, until UseBackend fills it in.
    static constexpr const char* backendPlaceholder = "{backend}";

    std::string titleId;             // the backend's title id: 4 hexadecimal characters
    std::string backendUrl;          // base address of the backend's calls

    std::string adAppKey;            // 48 hexadecimal characters
    std::string multiplayerAppId;    // a GUID
    std::vector<std::string> probeSites;  // web sites the connectivity probe asks, in turn
    std::string pingAddress;
    std::string rateTestSite;        // asked before the rate prompt opens
    std::string packageIdentifier;
    std::string storePageUrl;        // the app's store page, opened on the desktop
    RemoteSettings::Values remoteSettings;  // the defaults until the settings document arrives
    std::string remoteSettingsUrl;   // the settings document
    SimulatedAdSettings simulatedAds;
    // "main" or "classic"; optional, "main" when absent.
    std::string frontEnd = kMainFrontEnd;

    static constexpr const char* kMainFrontEnd = "main";
    static constexpr const char* kClassicFrontEnd = "classic";
    std::optional<EmbeddedBackend> embeddedBackend;  // optional: none starts nothing

    // Throws std::runtime_error naming the file and the field at fault. Every
    // field is required and unknown fields are refused, so a misspelt name
    // cannot pass unnoticed.
    static DeploymentProfile Load(const std::filesystem::path& path);

    // Puts the embedded server's base URL ("http://127.0.0.1:PORT") wherever an address says {backend}.
    void UseBackend(const std::string& baseUrl);
};

}  // namespace sdk
