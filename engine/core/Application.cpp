/*
 * Answers questions about the running app from the Application::State of the current world, so a
 * value set in one world is not seen in another. OpenURL goes through that state too: it records
 * the URL, then calls the stored opener or only logs. OpenUrlWithDesktop touches no state; it
 * starts the desktop's opener as a child process and leaves the waiting to a detached thread.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetworkInterfaces.h"

extern char** environ;

namespace engine {
namespace {
Application::State& state() { return World::current().application(); }
}  // namespace

RuntimePlatform Application::platform() { return state().platform; }
const std::string& Application::identifier() { return state().identifier; }
const std::filesystem::path& Application::persistentDataPath() { return state().persistentDataPath; }
NetworkReachability Application::internetReachability() {
    if (state().reachability) return *state().reachability;
    return NetworkInterfaces::Reachability();
}

void Application::OpenURL(const std::string& url) {
    state().openedUrls.push_back(url);
    if (state().urlOpener) {
        state().urlOpener(url);
    } else {
        Log::Debug("Application.OpenURL " + url + ": no opener here, not opened");
    }
}

void Application::Quit() { state().quitRequested = true; }

void Application::SetTitle(const std::string& title) { state().title = title; }
const std::string& Application::title() { return state().title; }

void OpenUrlWithDesktop(const std::string& url) {
    // A leading '-' would be read as an option of the opener.
    if (url.empty() || url.front() == '-') {
        Log::Warning("Not opening URL \"" + url + "\": not a URL");
        return;
    }
    std::string program = "xdg-open";
    // posix_spawnp wants writable strings and a null pointer to mark the end of the list.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number, so the message is built from that result and not from
    // errno.
    if (error != 0) {
        Log::Warning("Could not open URL \"" + url + "\" with xdg-open: " + std::strerror(error));
        return;
    }
    // The opener hands the URL on and exits; reap it without blocking the frame.
    // Its failure (no handler for the link) is only reported: play goes on.
    std::thread([child, url] {
        int status = 0;
        // The raw status mixes exit code and signal, so it is unpacked first: an exit with code 3
        // is logged as 3, a child killed by a signal as -1.
        if (waitpid(child, &status, 0) == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Log::Warning("Could not open URL \"" + url + "\": xdg-open exited with status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    }).detach();
}

}  // namespace engine
