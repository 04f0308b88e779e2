#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/DataFolder.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

using namespace engine;

TEST(ApplicationTest, OpenUrlIsRecordedAndHandedToTheOpener) {
    World world;
    std::vector<std::string> opened;
    world.application().urlOpener = [&](const std::string& url) { opened.push_back(url); };
    Application::OpenURL("market://details?id=org.wordgame.slova");
    EXPECT_EQ(world.application().openedUrls, std::vector<std::string>{"market://details?id=org.wordgame.slova"});
    EXPECT_EQ(opened, world.application().openedUrls);
}

TEST(DataFolderTest, ChoosesTheOverrideThenXdgThenHome) {
    testing_support::TempFolder folder;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    EXPECT_EQ(ResolveDataFolder(folder.path() / "given"), folder.path() / "given");
    setenv("XDG_DATA_HOME", (folder.path() / "xdg").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), folder.path() / "xdg/wordgame");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (folder.path() / "home").c_str(), 1);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), folder.path() / "home/.local/share/wordgame");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "home/.local/share/wordgame"));

    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}
