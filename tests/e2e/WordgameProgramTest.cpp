#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include <set>

#include "engine/core/Utf8.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using nlohmann::json;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int exitCode;
    std::string errors;
};

// A program, its standard error kept; `environment` replaces the test's own when given.
Outcome RunProgram(std::vector<std::string> arguments, const std::filesystem::path& folder,
                   char** environment = environ) {
    std::filesystem::path errors = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errors)};
}

// The real binary.
Outcome RunGame(std::vector<std::string> arguments, const std::filesystem::path& folder,
                char** environment = environ) {
    arguments.insert(arguments.begin(), WORDGAME_BINARY);
    return RunProgram(std::move(arguments), folder, environment);
}

struct Box {
    double x, y, width, height;
    std::string Click(int frame) const {
        return std::to_string(frame) + " click " + std::to_string(int(x + width / 2)) + " " +
               std::to_string(int(y + height / 2)) + "\n";
    }
};

Box BoxOf(const json& entry) {
    auto rect = entry["rect"];
    return {rect[0], rect[1], rect[2], rect[3]};
}

const json* Entry(const json& dump, const std::string& pathEnd) {
    for (const auto& entry : dump)
        if (entry["path"].get<std::string>().ends_with(pathEnd)) return &entry;
    return nullptr;
}

// The entry after `entry` in tree order: an object's first child.
const json& FirstChild(const json& dump, const json& entry) { return dump[size_t(&entry - &dump[0]) + 1]; }

class WordgameProgramTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    std::filesystem::path data = folder.path() / "data";

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path path = folder.path() / name;
        std::ofstream(path) << text;
        return path;
    }

    Outcome Play(const std::string& replay) {
        return RunGame({"--headless", "--data-dir", data.string(), "--replay", Write("replay.txt", replay).string()},
                       folder.path());
    }

    // Opens level 1 from the menu and dumps the level's UI; returns it.
    json OpenFirstLevel() {
        Outcome opened = Play("150 dump-ui " + (folder.path() / "menu.json").string() + "\n");
        EXPECT_EQ(opened.exitCode, 0) << opened.errors;
        json menu = json::parse(ReadFile(folder.path() / "menu.json"));
        firstLevel_ = BoxOf(*Entry(menu, "Content/ItemLevel"));
        Outcome level = Play(firstLevel_.Click(150) + "350 dump-ui " + (folder.path() / "level.json").string() + "\n");
        EXPECT_EQ(level.exitCode, 0) << level.errors;
        return json::parse(ReadFile(folder.path() / "level.json"));
    }

    // The level's shortest target, from its cells' names, and its main-letter buttons in order.
    static std::string ShortestTarget(const json& level) {
        std::string shortest;
        for (const auto& entry : level) {
            if (!HasComponent(entry, "ItemWord")) continue;
            std::string path = entry["path"];
            std::string name = path.substr(path.rfind('/') + 1);
            if (name == "ItemWordPrefab") continue;  // a filler
            if (shortest.empty() || name.size() < shortest.size()) shortest = name;
        }
        return shortest;
    }

    static std::vector<std::pair<std::string, Box>> MainLetterButtons(const json& level) {
        std::vector<std::pair<std::string, Box>> buttons;
        for (size_t i = 0; i + 1 < level.size(); ++i)
            if (HasComponent(level[i], "ItemMainLetter")) buttons.emplace_back(level[i + 1]["text"], BoxOf(level[i]));
        return buttons;
    }

    static bool HasComponent(const json& entry, const std::string& type) {
        for (const auto& component : entry["components"])
            if (component == type) return true;
        return false;
    }

    // Clicks each letter of `word` on the first unused button showing it.
    static std::string ClickLetters(const std::string& word, std::vector<std::pair<std::string, Box>> buttons,
                                    int& frame) {
        std::string replay;
        for (const std::string& letter : engine::Utf8Characters(engine::Utf8ToUpper(word))) {
            auto button = std::find_if(buttons.begin(), buttons.end(), [&](auto& b) { return b.first == letter; });
            EXPECT_NE(button, buttons.end()) << letter;
            if (button == buttons.end()) break;
            replay += button->second.Click(frame += 5);
            button->first.clear();
        }
        return replay;
    }

    void ExpectFoundAndShownInMenu(const std::string& replayMiddle, int frame) {
        std::string menu = (folder.path() / "after.json").string();
        Outcome played = Play(firstLevel_.Click(150) + replayMiddle + std::to_string(frame + 10) + " key Escape\n" +
                              std::to_string(frame + 300) + " dump-ui " + menu + "\n");
        ASSERT_EQ(played.exitCode, 0) << played.errors;
        std::string saved = ReadFile(data / "prefs.json");
        for (const char* key : {"\"words0\"", "\"openWords0\"", "\"level\""})
            EXPECT_NE(saved.find(key), std::string::npos) << key << " in " << saved;
        json after = json::parse(ReadFile(menu));
        const json* percent = Entry(after, "Content/ItemLevel/Progress/Percent");
        ASSERT_NE(percent, nullptr);
        EXPECT_NE((*percent)["text"], "0 %") << "level 1 shows its progress";
    }

    Box firstLevel_{};
};

TEST_F(WordgameProgramTest, ClicksOpenALevelFindAWordAndTheMenuShowsIt) {
    json level = OpenFirstLevel();
    std::string target = ShortestTarget(level);
    ASSERT_FALSE(target.empty());
    int frame = 350;
    std::string replay = ClickLetters(target, MainLetterButtons(level), frame);
    replay += BoxOf(*Entry(level, "Actions/BtnCheck")).Click(frame += 5);
    ExpectFoundAndShownInMenu(replay, frame);
}

TEST_F(WordgameProgramTest, KeyboardFindsAWordToo) {
    json level = OpenFirstLevel();
    std::string target = ShortestTarget(level);
    ASSERT_FALSE(target.empty());
    int frame = 360;
    std::string replay = "355 text " + target + "\n" + std::to_string(frame) + " key Return\n";
    ExpectFoundAndShownInMenu(replay, frame);
}

// A decoded screenshot, for pixel checks.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& path) : surface_(IMG_Load(path.c_str()), SDL_FreeSurface) {
        EXPECT_NE(surface_, nullptr) << path;
        if (surface_) surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[size_t(y) * size_t(surface_->pitch / 4) + size_t(x)];
    }
    uint32_t At(const Box& box) const { return At(int(box.x + box.width / 2), int(box.y + box.height / 2)); }
    size_t DistinctColours() const {
        std::set<uint32_t> colours;
        for (int y = 0; y < surface_->h; y += 4)
            for (int x = 0; x < surface_->w; x += 4) colours.insert(At(x, y));
        return colours.size();
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

TEST_F(WordgameProgramTest, ScreenshotsShowTheMenuAndAFoundWordOpened) {
    json level = OpenFirstLevel();
    std::string target = ShortestTarget(level);
    std::string before = (folder.path() / "before.png").string(), after = (folder.path() / "after.png").string();
    std::string found = (folder.path() / "found.json").string();
    int frame = 350;
    std::string replay = firstLevel_.Click(150) + "340 screenshot " + before + "\n" +
                         ClickLetters(target, MainLetterButtons(level), frame);
    replay += BoxOf(*Entry(level, "Actions/BtnCheck")).Click(frame += 5);
    replay += std::to_string(frame + 40) + " screenshot " + after + "\n" + std::to_string(frame + 41) + " dump-ui " +
              found + "\n";
    ASSERT_EQ(Play(replay).exitCode, 0);

    Screenshot closed(before), opened(after);
    EXPECT_GT(closed.DistinctColours(), 8u) << "not blank";
    json dump = json::parse(ReadFile(found));
    const json* cell = Entry(dump, "/XXXXX");
    ASSERT_NE(cell, nullptr) << "the found cell is renamed";
    Box firstLetter = BoxOf(FirstChild(dump, *cell));
    EXPECT_NE(closed.At(firstLetter), opened.At(firstLetter)) << "a found word's letters show opened";
    for (const auto& entry : dump)
        if (HasComponent(entry, "ItemWord") && entry["path"] != (*cell)["path"] &&
            entry["path"].get<std::string>().find("ItemWordPrefab") == std::string::npos) {
            Box other = BoxOf(FirstChild(dump, entry));
            EXPECT_EQ(closed.At(other), opened.At(other)) << "a closed word stays closed: " << entry["path"];
            break;
        }
}

TEST_F(WordgameProgramTest, MalformedReplayAndMissingDeploymentStopBeforeWriting) {
    Outcome replay = Play("10 click 100\n");
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.errors.find("replay.txt:1: expected a position"), std::string::npos) << replay.errors;
    EXPECT_FALSE(std::filesystem::exists(data));

    Outcome deployment = RunGame(
        {"--headless", "--data-dir", data.string(), "--deployment", (folder.path() / "none.json").string()},
        folder.path());
    EXPECT_EQ(deployment.exitCode, 2);
    EXPECT_NE(deployment.errors.find("none.json"), std::string::npos) << deployment.errors;
    EXPECT_FALSE(std::filesystem::exists(data));
}

// The window path, under a virtual X display when the machine has one.
TEST_F(WordgameProgramTest, WindowRunUnderXvfbDrawsTheMenuAndQuitsCleanly) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    std::string shot = (folder.path() / "window.png").string();
    std::string replay = Write("window.txt", "90 screenshot " + shot + "\n91 quit\n").string();
    std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "HOME=" + folder.path().string(),
                                          "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
                                          // X's own allocations are not the game's leaks
                                          "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    Outcome outcome = RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", WORDGAME_BINARY, "--size",
                                  "540x960", "--data-dir", data.string(), "--replay", replay},
                                 folder.path(), environment.data());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_GT(Screenshot(shot).DistinctColours(), 8u);
    EXPECT_NE(ReadFile(data / "prefs.json").find("\"LevelType\""), std::string::npos) << "saved at the quit";
}

TEST_F(WordgameProgramTest, WithoutADisplayAWindowRunSaysHowToRunHeadless) {
    std::string home = "HOME=" + folder.path().string();
    char* bare[] = {home.data(), nullptr};  // no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER
    Outcome outcome = RunGame({"--data-dir", data.string()}, folder.path(), bare);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errors.find("--headless"), std::string::npos) << outcome.errors;
    EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
