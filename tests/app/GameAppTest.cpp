/*
 * Runs the whole game in this process through GameApp::Run, as a command line would, and judges it
 * by its exit code, its log or standard error, and the files left behind. The fixture gives each
 * test a fresh folder and a log capture; the data path in it is not created here, so its absence
 * after a refused run shows that nothing was written. Good runs must return 0 and leave
 * preferences and events, while bad options, bad replay scripts and a broken level file must
 * return 2. Environment variables belong to the process, so the tests that set them also put them
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails the searches made
// in it instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameAppTest : public ::testing::Test {
protected:
    // Nothing serves the local backend's port in these runs.
    GameAppTest() { log.Allow(engine::LogLevel::Warning, "RemoteSettings: fetching"); }

    testing_support::LogCapture log;  // keeps the run's debug lines out of the output
    testing_support::TempFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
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
    // Counts over the events of both runs: 2 would mean that the second run sent the event again,
    // and 0 that it was never sent or that the first run's lines were lost.
    for (size_t at = events.find("FirstLaunch"); at != std::string::npos; at = events.find("FirstLaunch", at + 1))
        ++firstLaunches;
    EXPECT_EQ(firstLaunches, 1u);
}

TEST_F(GameAppTest, BadSettingsStopTheRunBeforeAnythingIsWritten) {
    // The arguments are what a case adds to a headless run; says is a part of the expected
    // message, not the whole of it.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::string missing = (folder.path() / "no such folder").string();
    // The temporary stream closes at the end of its statement, so the script is complete on disk
    // before its path is returned.
    auto replay = [&](const std::string& name, const std::string& text) {
        std::filesystem::path path = folder.path() / name;
        std::ofstream(path) << text;
        return path.string();
    };
    // Building the table also writes the two replay scripts, before the first run. The far frame
    // number still fits a signed 64-bit integer, so it is the bound of 1000000000 that refuses it,
    // not a failed conversion.
    const std::vector<Case> cases = {
        {"missing deployment file", {"--deployment", (folder.path() / "none.json").string()}, "none.json"},
        {"malformed size", {"--size", "big"}, "--size: expected WxH in pixels, each 1 to 8192"},
        {"size with leading zeros", {"--size", "01x01"}, "--size: expected WxH"},
        {"size beyond the bound", {"--size", "99999x99999"}, "--size: expected WxH"},
        {"negative frame count", {"--frames", "-1"}, "--frames: Value -1 not in range 0 to 1000000000"},
        {"unknown platform", {"--platform", "palm"}, "--platform"},
        {"unknown option", {"--fast"}, "--fast"},
        {"empty data folder", {"--data-dir", ""}, "--data-dir: expected a path, got an empty text"},
        {"empty deployment", {"--deployment", ""}, "--deployment: expected a path"},
        {"replay that is a folder", {"--replay", folder.path().string()}, "--replay"},
        {"screenshot into a missing folder", {"--screenshot", missing + "/shot.png"}, "no folder"},
        {"dump into a missing folder", {"--dump-ui", missing + "/ui.json"}, "no folder"},
        {"replay shot into a missing folder", {"--replay", replay("shot.txt", "5 screenshot " + missing + "/a.png\n")},
         "shot.txt:1: no folder"},
        {"replay frame beyond the bound", {"--replay", replay("far.txt", "9223372036854775807 quit\n")},
         "far.txt:1: expected a frame number from 0 to 1000000000"},
    };
    // The default data folder lives here, so a run that fell back to it would show.
    const std::filesystem::path home = folder.path() / "xdg";
    // The checks in the loop are EXPECTs, not ASSERTs: a failing case goes on to the next one and
    // the variable is still removed at the end.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--headless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // The empty data folder case brings its own --data-dir. Adding the usual one there as well
        // would give that run a usable path beside the empty one.
        if (std::find(arguments.begin(), arguments.end(), "--data-dir") == arguments.end())
            arguments.insert(arguments.end(), {"--data-dir", data.string()});
        // GoogleTest allows one capture of standard error at a time, so it must be ended below
        // before the next case starts another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(wordgame::GameApp::Run(arguments), 2);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_LT(said.size(), 400u) << said;
        EXPECT_FALSE(std::filesystem::exists(data));
        EXPECT_FALSE(std::filesystem::exists(home));
    }
    unsetenv("XDG_DATA_HOME");
}

// 1x1 is the lower end of the range that the size errors above quote, so it must be accepted and
// also survive being laid out and run for 30 frames.
TEST_F(GameAppTest, TheSmallestScreenRuns) {
    EXPECT_EQ(wordgame::GameApp::Run(
                  {"--headless", "--platform", "desktop", "--size", "1x1", "--frames", "30", "--data-dir", data.string()}), 0);
}

TEST_F(GameAppTest, BrokenLevelFileStopsTheStartNamingFileAndLine) {
    std::filesystem::path content = folder.path() / "content";
    std::filesystem::create_directories(content / "levels");
    // Copying a folder without options takes its files but not its subfolders, and creates just
    // the last folder of the target path, so content has to exist already.
    std::filesystem::copy(std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment", content / "deployment");
    std::ofstream(content / "levels/android.txt") << "театр\tтетя тест\n";
    // The first line is well formed and the second has no tab, hence ios.txt:2 in the expected
    // message. The Android file is valid, so the message can't come from it.
    std::ofstream(content / "levels/ios.txt") << "театр\tтетя\nбез табуляции\n";
    setenv("WORDGAME_CONTENT_DIR", content.c_str(), 1);
    testing::internal::CaptureStderr();
    int code = wordgame::GameApp::Run({"--headless", "--data-dir", data.string()});
    std::string message = testing::internal::GetCapturedStderr();
    // Restored before any check, so that later tests in this process read the real content again.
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
    // Goes right after the opening brace, with its own trailing comma: {"a": 1} becomes
    // {"frontEnd": "classic","a": 1}. This relies on the profile having at least one other member.
    profile.insert(profile.find('{') + 1, "\"frontEnd\": \"classic\",");
    std::filesystem::path classicProfile = folder.path() / "classic.json";
    std::ofstream(classicProfile) << profile;
    struct Case {
        std::vector<std::string> arguments;
        bool classic;
    };
    for (const Case& c : {Case{{}, false}, Case{{"--classic"}, true},
                          Case{{"--deployment", classicProfile.string()}, true}}) {
        // The three cases have 0, 1 and 2 arguments, which gives data0, data1 and data2. A new
        // case with one of these counts would share a folder and could find a key saved by an
        // earlier run.
        std::filesystem::path dataDir = folder.path() / ("data" + std::to_string(c.arguments.size()));
        std::vector<std::string> arguments = {"--headless", "--platform", "desktop", "--frames", "30",
                                             "--data-dir", dataDir.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(wordgame::GameApp::Run(arguments), 0);
        // The search includes the float type because the preference file has a "version" of its
        // own at the top, a plain number, which both front ends would match.
        EXPECT_EQ(ReadFile(dataDir / "prefs.json").find("\"version\": {\"float\"") != std::string::npos, c.classic)
            << c.arguments.size();
    }
}

}  // namespace
