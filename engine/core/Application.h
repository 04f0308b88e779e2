#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NetworkReachability.h"
#include "engine/core/RuntimePlatform.h"

namespace engine {

// What the app knows about where it runs: the platform it plays (a setting on
// the desktop), its package identifier, its data folder, the network.
class Application {
public:
    static RuntimePlatform platform();
    static const std::string& identifier();
    static const std::filesystem::path& persistentDataPath();
    // From the system's network interfaces, unless a test has set it.
    static NetworkReachability internetReachability();
    // Records the URL and hands it to the system's opener, if one is set.
    static void OpenURL(const std::string& url);
    // Asks the main loop to end after this frame.
    static void Quit();
    // What the window's title bar shows; a run without a window keeps it only.
    static void SetTitle(const std::string& title);
    static const std::string& title();

    struct State {
        RuntimePlatform platform = RuntimePlatform::Desktop;
        std::string identifier = "org.wordgame.desktop";
        std::filesystem::path persistentDataPath;
        std::optional<NetworkReachability> reachability;
        std::vector<std::string> openedUrls;
        std::function<void(const std::string&)> urlOpener;
        bool quitRequested = false;
        std::string title;
    };
};

// Opens a URL with the desktop's opener (xdg-open), passed as one argument and
// never through a shell.
void OpenUrlWithDesktop(const std::string& url);

}  // namespace engine
