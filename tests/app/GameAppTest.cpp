#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameAppTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;  // keeps the run's debug lines out of the output
    testing_support::TempFolder folder;
    std::filesystem::path data = folder.path() / "data";
};

TEST_F(GameAppTest, HeadlessRunLoadsTheMenuAndSavesOnQuit) {
    EXPECT_EQ(wordgame::GameApp::Run({"--headless", "--platform", "desktop", "--frames", "240", "--data-dir", data.string()}), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Scene \"menu\" loaded"));
    std::string saved = ReadFile(data / "prefs.json");
    EXPECT_NE(saved.find("\"LevelType\""), std::string::npos);
    EXPECT_NE(saved.find("\"FirstLaunch\""), std::string::npos);
    EXPECT_NE(ReadFile(data / "analytics.jsonl").find("\"LevelType\""), std::string::npos);

    // A second run is a later launch: only the level set's event is sent again.
    EXPECT_EQ(wordgame::GameApp::Run({"--headless", "--platform", "desktop", "--frames", "10", "--data-dir", data.string()}), 0);
    std::string events = ReadFile(data / "analytics.jsonl");
    size_t firstLaunches = 0;
    for (size_t at = events.find("FirstLaunch"); at != std::string::npos; at = events.find("FirstLaunch", at + 1))
        ++firstLaunches;
    EXPECT_EQ(firstLaunches, 1u);
}

TEST_F(GameAppTest, BadSettingsStopTheRunBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases = {
        {"missing deployment file", {"--headless", "--deployment", (folder.path() / "none.json").string()}},
        {"malformed size", {"--headless", "--size", "big"}},
        {"unknown platform", {"--headless", "--platform", "palm"}},
        {"unknown option", {"--headless", "--fast"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto arguments = c.arguments;
        arguments.insert(arguments.end(), {"--data-dir", data.string()});
        testing::internal::CaptureStderr();
        EXPECT_EQ(wordgame::GameApp::Run(arguments), 2);
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "says what is wrong";
        EXPECT_FALSE(std::filesystem::exists(data));
    }
}

TEST_F(GameAppTest, BrokenLevelFileStopsTheStartNamingFileAndLine) {
    std::filesystem::path content = folder.path() / "content";
    std::filesystem::create_directories(content / "levels");
    std::filesystem::copy(std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment", content / "deployment");
    std::ofstream(content / "levels/android.txt") << "театр\tтетя тест\n";
    std::ofstream(content / "levels/ios.txt") << "театр\tтетя\nбез табуляции\n";
    setenv("WORDGAME_CONTENT_DIR", content.c_str(), 1);
    testing::internal::CaptureStderr();
    int code = wordgame::GameApp::Run({"--headless", "--data-dir", data.string()});
    std::string message = testing::internal::GetCapturedStderr();
    setenv("WORDGAME_CONTENT_DIR", WORDGAME_CONTENT_DIR, 1);
    EXPECT_EQ(code, 2);
    EXPECT_NE(message.find("ios.txt:2: no tab"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace

namespace {

// Only the classic menu writes the "version" key.
TEST_F(GameAppTest, ClassicFrontEndByFlagOrProfile) {
    std::ifstream local(std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment/local.json");
    std::string profile = std::string(std::istreambuf_iterator<char>(local), {});
    profile.insert(profile.find('{') + 1, "\"frontEnd\": \"classic\",");
    std::filesystem::path classicProfile = folder.path() / "classic.json";
    std::ofstream(classicProfile) << profile;
    struct Case {
        std::vector<std::string> arguments;
        bool classic;
    };
    for (const Case& c : {Case{{}, false}, Case{{"--classic"}, true},
                          Case{{"--deployment", classicProfile.string()}, true}}) {
        std::filesystem::path dataDir = folder.path() / ("data" + std::to_string(c.arguments.size()));
        std::vector<std::string> arguments = {"--headless", "--platform", "desktop", "--frames", "30",
                                             "--data-dir", dataDir.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(wordgame::GameApp::Run(arguments), 0);
        EXPECT_EQ(ReadFile(dataDir / "prefs.json").find("\"version\": {\"float\"") != std::string::npos, c.classic)
            << c.arguments.size();
    }
}

}  // namespace
