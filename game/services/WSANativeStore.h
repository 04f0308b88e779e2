#pragma once

#include <string>

namespace wordgame {

// Opens the app's page in the platform's store: the store link of the
// package on a phone, the deployment's store page on the desktop.
class WSANativeStore {
public:
    static constexpr const char* kStoreLinkPrefix = "market://details?id=";

    // The deployment's store page, set when the game starts.
    static inline std::string deploymentStorePageUrl;

    static void ShowAppStorePage();
};

}  // namespace wordgame
