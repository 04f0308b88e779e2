/*
 * Checks how a URL reaches its opener and how the data folder is picked. One URL test goes through
 * the application's replaceable callback, the other through whatever xdg-open the PATH leads to.
 * The environment variables and the log sink belong to the whole process, so the tests that change
 * them save the earlier values and put them back at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

using namespace engine;

TEST(ApplicationTest, OpenUrlIsRecordedAndHandedToTheOpener) {
    World world;
    std::vector<std::string> opened;
    // The callback fills the test's own vector, so recording in openedUrls and handing over to the
    // opener are checked separately.
    world.application().urlOpener = [&](const std::string& url) { opened.push_back(url); };
    Application::OpenURL("market://details?id=org.wordgame.slova");
    EXPECT_EQ(world.application().openedUrls, std::vector<std::string>{"market://details?id=org.wordgame.slova"});
    EXPECT_EQ(opened, world.application().openedUrls);
}

// A link the desktop cannot open is a warning naming it; nothing stops.
TEST(ApplicationTest, ADesktopOpenerThatFailsIsAWarning) {
    struct Case {
        const char* name;
        const char* opener;  // the script found as xdg-open; none when empty
        std::string warning;
    };
    const Case cases[] = {
        {"no opener", "", "Could not open URL \"market://x\" with xdg-open: No such file or directory"},
        {"no handler for the link", "#!/bin/sh\nexit 3\n",
         "Could not open URL \"market://x\": xdg-open exited with status 3"},
    };
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        // With an empty opener the folder stays bare and the lookup itself fails. Otherwise the
        // unnamed stream closes at the end of its statement, before the script is run; Linux
        // refuses to execute a file still open for writing.
        if (*c.opener) {
            std::ofstream(folder.path() / "xdg-open") << c.opener;
            std::filesystem::permissions(folder.path() / "xdg-open", std::filesystem::perms::owner_all);
        }
        // PATH holds nothing but the temporary folder, so an xdg-open installed on the machine
        // cannot be picked up. The script still runs, since /bin/sh is an absolute path and exit
        // is a shell builtin.
        setenv("PATH", folder.path().c_str(), 1);
        // The reaper's warning comes from its own thread.
        std::atomic<bool> warned = false;
        // The sink refers to warned and c by reference, so it has to be replaced before this loop
        // pass ends.
        Log::Sink previous = Log::SetSink([&](const LogLine& line) {
            if (line.level == LogLevel::Warning && line.message == c.warning) warned = true;
        });
        OpenUrlWithDesktop("market://x");
        // Polls for at least five seconds (5000 sleeps of 1 ms) before giving up, and stops as
        // soon as the warning arrives.
        for (int i = 0; i < 5000 && !warned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Log::SetSink(std::move(previous));
        EXPECT_TRUE(warned);
    }
    setenv("PATH", savedPath.c_str(), 1);
}

TEST(DataFolderTest, ChoosesTheOverrideThenXdgThenHome) {
    testing_support::TempFolder folder;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before the first setenv; afterwards savedXdg serves only to tell
    // whether the variable was set.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    EXPECT_EQ(ResolveDataFolder(folder.path() / "given"), folder.path() / "given");
    setenv("XDG_DATA_HOME", (folder.path() / "xdg").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), folder.path() / "xdg/wordgame");
    // HOME is consulted only once XDG_DATA_HOME is gone, so it must be unset here.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (folder.path() / "home").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), folder.path() / "home/.local/share/wordgame");
    // Nothing in the test makes this folder, so resolving the path must have created it, parents
    // included.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "home/.local/share/wordgame"));

    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}
