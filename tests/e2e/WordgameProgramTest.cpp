#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/FolderLock.h"
#include "server/BackendService.h"
#include "server/Storage.h"
#include "tests/support/LocalHttpServer.h"
#include "text/LevelLine.h"
#include "text/Split.h"
#include "text/Utf8.h"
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

// Starts a program with its standard error in `errors`, its standard output in
// `output` and, when given, its descriptor 3 writing to `fd3`; `environment`
// replaces the test's own.
pid_t Spawn(std::vector<std::string> arguments, const std::filesystem::path& errors, char** environment,
            const std::filesystem::path& fd3 = {}, const std::filesystem::path& output = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!fd3.empty()) posix_spawn_file_actions_addopen(&actions, 3, fd3.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment), 0) << argv[0];
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The exit code, or -1 when a signal ended the program.
int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program run to its end, its standard error kept.
Outcome RunProgram(std::vector<std::string> arguments, const std::filesystem::path& folder,
                   char** environment = environ) {
    std::filesystem::path errors = folder / "stderr.txt";
    int exitCode = Wait(Spawn(std::move(arguments), errors, environment));
    return {exitCode, ReadFile(errors)};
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

    // The local profile; the rate prompt, which would cover the game from the fourth run
    // on one data folder, stays away unless the test asks for it.
    Outcome Play(const std::string& replay) {
        json profile = LocalProfile();
        profile["remoteSettings"]["ReviewInGame"] = !ratePrompt;
        if (!probeSite.empty()) profile["probeSites"] = std::vector<std::string>(4, probeSite);
        std::vector<std::string> arguments = {"--headless", "--data-dir", data.string(), "--deployment",
                                              Write("profile.json", profile.dump()).string(), "--replay",
                                              Write("replay.txt", replay).string()};
        if (verbose) arguments.push_back("--verbose");
        return RunGame(arguments, folder.path());
    }
    static json LocalProfile() {
        return json::parse(ReadFile(std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment/local.json"));
    }
    bool ratePrompt = false;
    std::string probeSite;  // all four, instead of the embedded backend's pages
    bool verbose = false;

    // The menu's UI at frame `frame`, once it has loaded; keeps where level 1's button is.
    json DumpMenu(int frame = 150) {
        Outcome opened = Play(std::to_string(frame) + " dump-ui " + (folder.path() / "menu.json").string() + "\n");
        EXPECT_EQ(opened.exitCode, 0) << opened.errors;
        json menu = json::parse(ReadFile(folder.path() / "menu.json"));
        firstLevel_ = BoxOf(*Entry(menu, "Content/ItemLevel"));
        return menu;
    }

    // Opens level 1 from the menu at frame `click` and dumps the level's UI at `dump`; returns it.
    json OpenFirstLevel(int click = 150, int dump = 350) {
        DumpMenu(click);
        Outcome level = Play(firstLevel_.Click(click) + std::to_string(dump) + " dump-ui " +
                             (folder.path() / "level.json").string() + "\n");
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
        for (size_t i = 0; i < level.size(); ++i) {
            if (!HasComponent(level[i], "ItemMainLetter")) continue;
            // Its caption: the first entry after it whose path is the button's own with "/Label".
            std::string label = level[i]["path"].get<std::string>() + "/Label";
            for (size_t k = i + 1; k < level.size(); ++k)
                if (level[k]["path"] == label) {
                    buttons.emplace_back(level[k]["text"], BoxOf(level[i]));
                    break;
                }
        }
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
        for (const std::string& letter : text::Utf8::Characters(text::Utf8::ToUpper(word))) {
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
        EXPECT_EQ(played.errors.find("[debug]"), std::string::npos) << "debug lines only with --verbose";
        std::string saved = ReadFile(data / "prefs.json");
        for (const char* key : {"\"words0\"", "\"openWords0\"", "\"level\""})
            EXPECT_NE(saved.find(key), std::string::npos) << key << " in " << saved;
        json after = json::parse(ReadFile(menu));
        const json* percent = Entry(after, "Content/ItemLevel/Progress/Percent");
        ASSERT_NE(percent, nullptr);
        EXPECT_NE((*percent)["text"], "0 %") << "level 1 shows its progress";
    }

    // The levels of the set this installation plays, as its first run drew it.
    std::vector<text::LevelLine> PlayedLevels() const {
        json saved = json::parse(ReadFile(data / "prefs.json"));
        bool ios = saved["values"]["LevelType"]["int"].get<int>() == 1;
        std::ifstream file(std::filesystem::path(WORDGAME_CONTENT_DIR) / "levels" / (ios ? "ios.txt" : "android.txt"));
        std::vector<text::LevelLine> levels;
        for (std::string line; std::getline(file, line);) levels.push_back(text::LevelLine::Parse(line));
        return levels;
    }

    // Types each word and checks it from `frame` on, the UI dumped two frames
    // later into files named by `run`; `frame` ends past the last dump.
    std::string CheckTyped(const std::vector<std::string>& words, int& frame, const std::string& run,
                           std::vector<std::string>& dumps) const {
        std::string replay;
        for (const std::string& word : words) {
            dumps.push_back((folder.path() / (run + std::to_string(dumps.size()) + ".json")).string());
            replay += std::to_string(frame) + " text " + word + "\n" + std::to_string(frame + 5) + " key Return\n" +
                      std::to_string(frame + 7) + " dump-ui " + dumps.back() + "\n";
            frame += 10;
        }
        return replay;
    }

    // The text of a label in a dump; empty when it shows none.
    static std::string LabelText(const std::string& dumpFile, const std::string& pathEnd) {
        json dump = json::parse(ReadFile(dumpFile));
        const json* entry = Entry(dump, pathEnd);
        EXPECT_NE(entry, nullptr) << pathEnd << " in " << dumpFile;
        return entry ? entry->value("text", "") : "";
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

// The first start shows how to play over the menu, Return turns its steps,
// and the next start shows the menu alone until F1 asks for the how-to again.
TEST_F(WordgameProgramTest, TheFirstStartShowsHowToPlayOnceAndF1ShowsItAgain) {
    const std::string first = (folder.path() / "first.json").string();
    const std::string turned = (folder.path() / "turned.json").string();
    ASSERT_EQ(Play("150 dump-ui " + first + "\n151 key Return\n153 key Return\n160 dump-ui " + turned + "\n").exitCode,
              0);
    json shown = json::parse(ReadFile(first));
    ASSERT_NE(Entry(shown, "PopupHowTo/Card/Step1"), nullptr);
    EXPECT_FALSE((*Entry(shown, "Content/ItemLevel"))["clickable"]) << "the menu lies under it";
    EXPECT_EQ(LabelText(turned, "PopupHowTo/Card/Counter"), "3 из 3");

    const std::string again = (folder.path() / "again.json").string(), help = (folder.path() / "help.json").string();
    ASSERT_EQ(Play("150 dump-ui " + again + "\n151 key F1\n160 dump-ui " + help + "\n").exitCode, 0);
    json menu = json::parse(ReadFile(again));
    EXPECT_EQ(Entry(menu, "PopupHowTo"), nullptr) << "shown once";
    EXPECT_TRUE((*Entry(menu, "Content/ItemLevel"))["clickable"]);
    EXPECT_NE(Entry(json::parse(ReadFile(help)), "PopupHowTo/Card/Step1"), nullptr) << "F1";
}

TEST_F(WordgameProgramTest, KeyboardFindsAWordToo) {
    json level = OpenFirstLevel();
    std::string target = ShortestTarget(level);
    ASSERT_FALSE(target.empty());
    int frame = 360;
    std::string replay = "355 text " + target + "\n" + std::to_string(frame) + " key Return\n";
    ExpectFoundAndShownInMenu(replay, frame);
}

// Refused words through the binary: with the setting off nothing is said and
// an extra word is kept quietly; turned on in the settings, each refusal says
// why, the kept extra words are listed, and they are still there after a restart.
TEST_F(WordgameProgramTest, RefusedWordsSayWhyOnlyWhenAskedAndExtraWordsOutliveARestart) {
    const Box settingsButton = BoxOf(*Entry(DumpMenu(), "SafeArea/BtnSettings"));
    const text::LevelLine first = PlayedLevels().at(0);
    std::vector<std::string> targets = text::LevelLine::WordsOf(first.targets);
    const std::string target = *std::min_element(targets.begin(), targets.end(), [](auto& a, auto& b) {
        return text::Utf8::Length(a) < text::Utf8::Length(b);
    });
    const std::vector<std::string> extras = text::LevelLine::ExtraWordsOf(first.extras);
    ASSERT_GE(extras.size(), 2u) << "level 1 of either set has extra words";
    std::vector<std::string> mainLetters = text::Utf8::Characters(first.main);
    mainLetters.pop_back();
    std::string notAWord;
    for (const std::string& letter : mainLetters) notAWord += letter;
    ASSERT_EQ((" " + first.targets + " " + first.extras + " ").find(" " + notAWord + " "), std::string::npos);

    // Off: the refusals, then back on the menu, the settings popup is opened to see where its buttons are.
    int frame = 360;
    std::vector<std::string> quiet;
    std::string replay = firstLevel_.Click(150) + CheckTyped({target, notAWord, target, extras[0]}, frame, "quiet", quiet);
    const std::string settings = (folder.path() / "settings.json").string();
    replay += std::to_string(frame) + " key Escape\n" + settingsButton.Click(frame + 300) + std::to_string(frame + 310) +
              " dump-ui " + settings + "\n";
    Outcome off = Play(replay);
    ASSERT_EQ(off.exitCode, 0) << off.errors;
    for (const std::string& dump : quiet) {
        EXPECT_EQ(LabelText(dump, "SafeArea/Feedback"), "") << dump;
        EXPECT_EQ(LabelText(dump, "SafeArea/ExtraWords"), "") << dump;
    }

    json popup = json::parse(ReadFile(settings));
    replay = settingsButton.Click(150) + BoxOf(*Entry(popup, "Choices/BtnExplain")).Click(160) +
             BoxOf(*Entry(popup, "Choices/BtnClose")).Click(170) + firstLevel_.Click(180);
    const std::string atStart = (folder.path() / "explaining.json").string();
    replay += "385 dump-ui " + atStart + "\n";
    frame = 390;
    std::vector<std::string> explained;
    Outcome on = Play(replay + CheckTyped({notAWord, target, extras[0], extras[1]}, frame, "explained", explained));
    ASSERT_EQ(on.exitCode, 0) << on.errors;
    const std::string upper0 = text::Utf8::ToUpper(extras[0]), upper1 = text::Utf8::ToUpper(extras[1]);
    EXPECT_EQ(LabelText(atStart, "SafeArea/ExtraWords"), "Вне списка: " + upper0) << "kept while the setting was off";
    const std::vector<std::string> said = {"Такого слова нет", "Уже найдено", "Уже найдено", "Есть такое слово!"};
    for (size_t i = 0; i < said.size(); ++i) EXPECT_EQ(LabelText(explained[i], "SafeArea/Feedback"), said[i]) << i;

    const std::string restarted = (folder.path() / "restarted.json").string();
    ASSERT_EQ(Play(firstLevel_.Click(150) + "350 dump-ui " + restarted + "\n").exitCode, 0);
    EXPECT_EQ(LabelText(restarted, "SafeArea/ExtraWords"), "Вне списка: " + upper0 + ", " + upper1);
    json saved = json::parse(ReadFile(data / "prefs.json"))["values"];
    EXPECT_EQ(saved["extra0"]["string"], extras[0] + " " + extras[1] + " ");
    EXPECT_EQ(saved["openWords0"]["int"], 1) << "extra words count for nothing";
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
    bool Loaded() const { return surface_ != nullptr; }
    // Pixels with a colour channel more than two levels from the same pixel of `other`;
    // every pixel when the sizes differ.
    int PixelsDifferentFrom(const Screenshot& other) const {
        if (!Loaded() || !other.Loaded() || surface_->w != other.surface_->w || surface_->h != other.surface_->h)
            return Loaded() ? surface_->w * surface_->h : -1;
        int different = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) different += !Close(At(x, y), other.At(x, y));
        return different;
    }

private:
    static bool Close(uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 2) return false;
        return true;
    }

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

TEST_F(WordgameProgramTest, ConsoleLineInAReplayTurnsTheProbeLinesOn) {
    Outcome quiet = Play("200 quit\n");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.errors;
    EXPECT_EQ(quiet.errors.find("CheckInternetService::"), std::string::npos) << "silent until asked";
    Outcome played = Play("5 console showInternetStatus 1\n200 quit\n");
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    // Whether the probes reach a backend here or not, each result is now a warning line.
    EXPECT_NE(played.errors.find("[warning] CheckInternetService::OnInternetConnectionAppear Internet connection"),
              std::string::npos)
        << played.errors;
}

// A headless run holds its game time while a request is out: a probe site
// whose first answer comes later than the watcher's timeout would take in
// frames still counts as answering, so the run repeats on any machine.
TEST_F(WordgameProgramTest, AHeadlessRunWaitsForALateProbeAnswer) {
    testing_support::LocalHttpServer site;
    std::atomic<int> probes{0};
    site.server().Get("/", [&](const httplib::Request&, httplib::Response& response) {
        if (probes++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content("<html>home</html>", "text/html");
    });
    probeSite = site.url() + "/";
    Outcome played = Play("3 console showInternetStatus 1\n400 quit\n");
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_GE(probes, 2);
    EXPECT_NE(played.errors.find("Internet connection appear"), std::string::npos) << played.errors;
    EXPECT_EQ(played.errors.find("Internet connection was lost"), std::string::npos) << played.errors;
}

// The network cut: every probe refused. The level plays on and nothing logs
// in; once the probe site answers again, its first answer logs in and starts
// the ads. The run goes on until the test has seen both, then SIGTERM ends it.
TEST_F(WordgameProgramTest, WithTheProbeSitesRefusedPlayGoesOnAndLogsInOnceTheyAnswerAgain) {
    const int port = testing_support::UnusedLocalPort();
    probeSite = "http://127.0.0.1:" + std::to_string(port) + "/";
    json level = OpenFirstLevel();
    std::string target = ShortestTarget(level);
    ASSERT_FALSE(target.empty());
    json profile = LocalProfile();
    profile["remoteSettings"]["ReviewInGame"] = true;
    profile["probeSites"] = std::vector<std::string>(4, probeSite);
    std::string replay = "3 console showInternetStatus 1\n" + firstLevel_.Click(150) + "355 text " + target +
                         "\n360 key Return\n100000000 quit\n";
    std::filesystem::path errors = folder.path() / "cut.txt";
    pid_t game = Spawn({WORDGAME_BINARY, "--headless", "--verbose", "--data-dir", data.string(), "--deployment",
                        Write("profile.json", profile.dump()).string(), "--replay",
                        Write("replay.txt", replay).string()},
                       errors, environ);
    auto seen = [&](const std::string& line, int times) {
        for (int wait = 0; wait < 400; ++wait) {
            std::string log = ReadFile(errors);
            size_t at = 0;
            int found = 0;
            while ((at = log.find(line, at)) != std::string::npos && found < times) ++found, ++at;
            if (found >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    bool cut = seen("Internet connection was lost", 4) && seen("Открыто слово", 1);
    std::optional<testing_support::LocalHttpServer> site;
    if (cut) {
        site.emplace(port);
        site->server().Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>home</html>", "text/html");
        });
    }
    bool loggedIn = cut && seen("SimulatedAdNetwork: initialised", 1);
    kill(game, SIGTERM);
    EXPECT_EQ(Wait(game), 0);
    const std::string log = ReadFile(errors);
    ASSERT_TRUE(cut) << "four probes refused and the word found: " << log;
    ASSERT_TRUE(loggedIn) << log;
    EXPECT_NE(ReadFile(data / "prefs.json").find("\"openWords0\""), std::string::npos) << "the word is kept";
    size_t found = log.find("Открыто слово");
    size_t appeared = log.find("Internet connection appear");
    size_t login = log.find("LOGIIIIIIN");
    EXPECT_LT(log.find("Internet connection was lost"), found);
    EXPECT_LT(found, appeared) << "played while cut off";
    EXPECT_LT(appeared, login);
    EXPECT_GT(log.find("Using Android Device ID"), log.rfind("Internet connection was lost", appeared))
        << "no login attempt while cut off";
}

// The banner, once the ads start, lies in the band each scene keeps free along
// the top, on phones from 4:3 to 21:9 and on screens wider than tall, in both
// front ends: the buttons nearest the top stay clear of it.
TEST_F(WordgameProgramTest, TheBannerCoversNoButtonOnAnyScreenShape) {
    struct Front {
        const char* flag;
        std::vector<std::string> buttons;
    };
    for (const Front& front : {Front{"", {"BtnSettings", "BtnHowTo", "Content/ItemLevel"}}, Front{"--classic", {"Header"}}})
        for (const char* size : {"1080x1920", "1440x1920", "1080x2520", "1920x1080", "2560x1080"}) {
            SCOPED_TRACE(std::string(front.flag) + " " + size);
            std::filesystem::remove_all(data);
            std::string dump = (folder.path() / "shape.json").string();
            std::vector<std::string> arguments = {"--headless", "--size", size, "--data-dir", data.string(), "--replay",
                                                  Write("replay.txt", "300 dump-ui " + dump + "\n").string()};
            if (*front.flag) arguments.push_back(front.flag);
            Outcome played = RunGame(arguments, folder.path());
            ASSERT_EQ(played.exitCode, 0) << played.errors;
            json shown = json::parse(ReadFile(dump));
            const json* banner = Entry(shown, "SimulatedAds/Banner");
            ASSERT_NE(banner, nullptr) << "the ads have started";
            Box strip = BoxOf(*banner);
            for (const std::string& name : front.buttons) {
                const json* button = Entry(shown, name);
                ASSERT_NE(button, nullptr) << name;
                EXPECT_GE(BoxOf(*button).y + 0.5, strip.y + strip.height) << name;
            }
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

TEST_F(WordgameProgramTest, ASecondGameOnTheSameDataFolderSaysWhoHoldsItAndStops) {
    std::filesystem::create_directories(data);
    std::string error;
    auto held = engine::FolderLock::Take(data, error);
    ASSERT_TRUE(held) << error;
    Outcome second = RunGame({"--headless", "--frames", "2", "--data-dir", data.string()}, folder.path());
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.errors.find("is in use by process " + std::to_string(::getpid())), std::string::npos)
        << second.errors;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json"));
}

bool HasStrace(const std::filesystem::path& folder) {
    return std::filesystem::exists("/usr/bin/strace") &&
           RunProgram({"strace", "-o", "/dev/null", "true"}, folder).exitCode == 0;
}

// A read the system refuses says nothing about the file: the game tries again,
// then stops and names it, and the file stays, with the progress in it.
TEST_F(WordgameProgramTest, RefusedReadsOfThePreferencesStopTheGameAndKeepTheFile) {
    if (!HasStrace(folder.path())) GTEST_SKIP() << "strace cannot trace here";
    // Without the rate prompt, whose run count would change the file of a run that plays.
    json profile = LocalProfile();
    profile["remoteSettings"]["ReviewInGame"] = true;
    const std::string deployment = Write("profile.json", profile.dump()).string();
    ASSERT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", data.string(), "--deployment", deployment},
                      folder.path())
                  .exitCode,
              0);
    const std::string saved = ReadFile(data / "prefs.json");
    struct Case {
        const char* error;
        const char* opens;   // strace's count of the opens that fail; the folder's own open is the first
        const char* reason;  // none: the next try reads the file and the game plays
    };
    for (const Case& c : {Case{"EIO", "2+", "Input/output error"}, Case{"EACCES", "2+", "Permission denied"},
                          Case{"EIO", "2", nullptr}}) {
        SCOPED_TRACE(std::string(c.error) + " at opens " + c.opens);
        // LeakSanitizer cannot run under a tracer.
        Outcome outcome = RunProgram({"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-o", "/dev/null", "-P", data.string(), "-e", "trace=openat",
                                      "-e", std::string("inject=openat:error=") + c.error + ":when=" + c.opens,
                                      WORDGAME_BINARY, "--headless", "--frames", "2", "--data-dir", data.string(),
                                      "--deployment", deployment},
                                     folder.path());
        if (c.reason) {
            EXPECT_EQ(outcome.exitCode, 2);
            EXPECT_NE(outcome.errors.find("Cannot read the preference file " + (data / "prefs.json").string() + ": " +
                                          c.reason),
                      std::string::npos)
                << outcome.errors;
        } else {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        }
        EXPECT_EQ(ReadFile(data / "prefs.json"), saved);
        for (const auto& entry : std::filesystem::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

// The found words and the found count of level 1 in a saved file.
std::pair<int, int> WordsAndCount(const json& saved) {
    const json& values = saved["values"];
    int words = 0;
    if (values.contains("words0"))
        for (const auto& piece : text::Split::KeepingEmpty(values["words0"]["string"].get<std::string>(), ' '))
            words += piece.empty() ? 0 : 1;
    int count = values.contains("openWords0") ? values["openWords0"]["int"].get<int>() : 0;
    return {words, count};
}

// Whether a traced call changed what a killed process leaves on disk. Reads,
// closes, locks and fsyncs do not (a kill loses no written page), nor does a
// call that failed, so a kill before one of them leaves the files that a kill
// before the next changing call leaves.
const std::string changingCalls = "openat,write,pwrite64,ftruncate,renameat,renameat2,unlinkat";
bool ChangesFiles(const std::string& call, const std::string& line) {
    if (line.find(" = -1 ") != std::string::npos) return false;
    return call != "openat" || line.find("O_CREAT") != std::string::npos || line.find("O_TRUNC") != std::string::npos;
}

// The thread and the call of a line of `strace -f` output, "TID  name(arguments)
// = result"; an empty call for other lines. A short TID is padded with spaces.
std::pair<std::string, std::string> TracedCall(const std::string& line) {
    std::istringstream fields(line);
    std::string thread, call;
    fields >> thread >> call;
    call = call.substr(0, call.find('('));
    bool isName = !call.empty() && std::all_of(call.begin(), call.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    return {thread, isName ? call : ""};
}

// The game is killed before each call it makes that changes the store's files
// or the lock while a word is found, one call per run, and started again: the
// store opens without complaint, and the found words and their count agree.
TEST_F(WordgameProgramTest, KilledBeforeEachChangeToTheStoreAFoundWordKeepsItsCount) {
    if (!HasStrace(folder.path())) GTEST_SKIP() << "strace cannot trace here";
    // The menu and the level take input as soon as they are built, before the
    // loader's overlay has gone: each run is a third as long as a player's.
    json level = OpenFirstLevel(45, 100);
    const std::string target = ShortestTarget(level);
    ASSERT_FALSE(target.empty());
    const std::string replay =
        Write("find.txt", firstLevel_.Click(45) + "100 text " + target + "\n105 key Return\n115 quit\n").string();
    const std::filesystem::path before = folder.path() / "before";
    std::filesystem::copy(data, before);

    std::vector<std::string> paths;
    // What a restart reads before it plays: the store's files and the folder's lock.
    for (const char* name : {"", "prefs.json", "prefs.json.tmp", "prefs.journal", "wordgame.lock"})
        paths.insert(paths.end(), {"-P", (data / name).string()});
    auto traced = [&](std::vector<std::string> options) {
        // LeakSanitizer cannot run under a tracer. A killed game leaves its backend socket's folder behind: in
        // the test's folder, not the machine's temporary one.
        std::vector<std::string> command = {"env", "ASAN_OPTIONS=detect_leaks=0",
                                            "XDG_RUNTIME_DIR=" + folder.path().string(), "strace", "-f", "-qq"};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), paths.begin(), paths.end());
        command.insert(command.end(), {WORDGAME_BINARY, "--headless", "--data-dir", data.string(), "--replay", replay});
        return RunProgram(command, folder.path());
    };

    // One run to the end lists the calls; it finds the word.
    const std::filesystem::path trace = folder.path() / "trace.txt";
    ASSERT_EQ(traced({"-o", trace.string(), "-e", "trace=" + changingCalls}).exitCode, 0);
    EXPECT_EQ(WordsAndCount(json::parse(ReadFile(data / "prefs.json"))), std::make_pair(1, 1));
    // Each kill point: a call and its number among the traced calls of that name
    // in its thread, as strace counts for an injection.
    std::map<std::pair<std::string, std::string>, int> made;
    std::vector<std::pair<std::string, int>> points;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);)
        if (auto [thread, call] = TracedCall(line); !call.empty()) {
            int n = ++made[{thread, call}];
            if (ChangesFiles(call, line)) points.emplace_back(call, n);
        }

    for (const auto& [call, n] : points) {
        SCOPED_TRACE(call + " #" + std::to_string(n));
        std::filesystem::remove_all(data);
        std::filesystem::copy(before, data);
        Outcome killed = traced({"-o", "/dev/null", "-e", "trace=" + call, "-e",
                                 "inject=" + call + ":signal=KILL:when=" + std::to_string(n)});
        // strace ends by the signal that killed the game; an exit means no kill happened.
        ASSERT_EQ(killed.exitCode, -1) << killed.errors;
        Outcome restart = RunGame({"--headless", "--frames", "2", "--data-dir", data.string()}, folder.path());
        ASSERT_EQ(restart.exitCode, 0) << restart.errors;
        EXPECT_EQ(restart.errors.find("corrupt"), std::string::npos) << restart.errors;
        auto [words, found] = WordsAndCount(json::parse(ReadFile(data / "prefs.json")));
        EXPECT_EQ(words, found);
    }
    RecordProperty("kills", int(points.size()));
    EXPECT_FALSE(points.empty());
}

// A virtual X display of its own, stopped with the test.
class VirtualDisplay {
public:
    VirtualDisplay(const std::filesystem::path& folder, const std::string& size) {
        std::filesystem::path number = folder / "display";
        server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp"},
                        folder / "xvfb.txt", environ, number);
        for (int wait = 0; wait < 100 && name_.empty(); ++wait) {
            std::string text = ReadFile(number);
            if (!text.empty() && text.back() == '\n') name_ = ":" + text.substr(0, text.size() - 1);
            else std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~VirtualDisplay() {
        kill(server_, SIGTERM);
        Wait(server_);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& name() const { return name_; }
    // What the screen shows, as a PNG.
    bool Grab(const std::filesystem::path& png) const {
        return RunProgram({"import", "-display", name_, "-window", "root", png.string()}, png.parent_path())
                   .exitCode == 0;
    }

private:
    pid_t server_ = 0;
    std::string name_;
};

// The window run on a screen of the window's size: the screen must come to show
// what the headless run draws, and SIGTERM must end the run with a save.
TEST_F(WordgameProgramTest, WindowShowsWhatTheHeadlessRunDrawsAndQuitsCleanlyOnSigterm) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/import"})
        if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed";
    // The same data folder for both runs keeps the level set the first start chose;
    // both show a returning player's menu, with no how-to over it.
    ASSERT_EQ(RunGame({"--headless", "--frames", "60", "--data-dir", data.string()}, folder.path()).exitCode, 0);
    std::filesystem::path expected = folder.path() / "expected.png";
    Outcome headless = RunGame({"--headless", "--size", "540x960", "--frames", "300", "--data-dir", data.string(),
                                "--screenshot", expected.string()},
                               folder.path());
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;

    VirtualDisplay display(folder.path(), "540x960");
    ASSERT_FALSE(display.name().empty()) << ReadFile(folder.path() / "xvfb.txt");
    std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "HOME=" + folder.path().string(),
                                          "DISPLAY=" + display.name(), "SDL_RENDER_DRIVER=software",
                                          "SDL_AUDIODRIVER=dummy",
                                          // X's own allocations are not the game's leaks
                                          "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    auto savedBefore = std::filesystem::last_write_time(data / "prefs.json");
    pid_t game = Spawn({WORDGAME_BINARY, "--size", "540x960", "--data-dir", data.string()},
                       folder.path() / "window.txt", environment.data());

    // The loader's overlay is gone about three seconds after the start; a sanitized
    // build on a loaded machine may take many times that.
    Screenshot want(expected);
    std::filesystem::path shot = folder.path() / "screen.png";
    int different = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (different != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (display.Grab(shot)) different = Screenshot(shot).PixelsDifferentFrom(want);
    }
    kill(game, SIGTERM);
    EXPECT_EQ(Wait(game), 0) << ReadFile(folder.path() / "window.txt");
    EXPECT_EQ(different, 0) << "pixels of the screen unlike the headless frame; the last screen had "
                            << (std::filesystem::exists(shot) ? Screenshot(shot).DistinctColours() : 0)
                            << " colours";
    EXPECT_GT(std::filesystem::last_write_time(data / "prefs.json"), savedBefore) << "saved at the quit";
}

// The window manager reads the title naming the screen, Cyrillic and all, even
// where the environment names no locale.
TEST_F(WordgameProgramTest, TheWindowTitleNamesTheScreen) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xwininfo"})
        if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed";
    VirtualDisplay display(folder.path(), "540x960");
    ASSERT_FALSE(display.name().empty()) << ReadFile(folder.path() / "xvfb.txt");
    std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "HOME=" + folder.path().string(),
                                          "DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t game = Spawn({WORDGAME_BINARY, "--size", "540x960", "--data-dir", data.string()},
                       folder.path() / "window.txt", environment.data());
    // xwininfo names each window by its _NET_WM_NAME, the UTF-8 title window managers show.
    const std::string title = "\"Выбор уровня — Слова\"";
    std::string windows;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (windows.find(title) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        windows = RunProgram({"/bin/sh", "-c", "xwininfo -display " + display.name() + " -root -tree >&2"},
                             folder.path())
                      .errors;
    }
    kill(game, SIGTERM);
    EXPECT_EQ(Wait(game), 0) << ReadFile(folder.path() / "window.txt");
    EXPECT_NE(windows.find(title), std::string::npos) << windows;
}

TEST_F(WordgameProgramTest, WithoutADisplayAWindowRunSaysHowToRunHeadless) {
    std::string home = "HOME=" + folder.path().string();
    char* bare[] = {home.data(), nullptr};  // no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER
    Outcome outcome = RunGame({"--data-dir", data.string()}, folder.path(), bare);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errors.find("scripts/play --headless"), std::string::npos) << "the README's command";
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(WordgameProgramTest, ADisplayThatDoesNotAnswerStopsTheWindowRunWithTheReason) {
    std::string home = "HOME=" + folder.path().string();
    std::string display = "DISPLAY=:4093";  // no server listens there
    std::string noLeakCheck = "ASAN_OPTIONS=detect_leaks=0";  // what X's libraries keep is not the game's leak
    char* environment[] = {home.data(), display.data(), noLeakCheck.data(), nullptr};
    Outcome outcome = RunGame({"--frames", "30", "--data-dir", data.string()}, folder.path(), environment);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.errors;
    EXPECT_NE(outcome.errors.find("cannot reach the display"), std::string::npos) << outcome.errors;
}

// What the game's embedded server keeps for one device, read and changed
// through the server's own request handling while the game is not running.
class DeviceAccount {
public:
    DeviceAccount(const std::filesystem::path& database, const std::string& titleId, const std::string& deviceId)
        : storage_(backend::Storage::Open(database.string())), service_(Config(titleId), *storage_) {
        ticket_ = Call("LoginWithAndroidDeviceID",
                       {{"TitleId", titleId}, {"AndroidDeviceId", deviceId}, {"CreateAccount", true}})
                      .value("SessionTicket", "");
    }
    bool HasReview() {
        json payload = Call("GetPlayerCombinedInfo", {{"InfoRequestParameters", {{"GetUserInventory", true}}}});
        for (const auto& item : payload["InfoResultPayload"]["UserInventory"])
            if (item["ItemId"] == "review") return true;
        return false;
    }
    void GrantReview() {
        Call("ExecuteCloudScript",
             {{"FunctionName", "getHACKItem"}, {"FunctionParameter", {{"packId", "review"}, {"catalogVersion", "1"}}}});
    }

private:
    static backend::BackendConfig Config(const std::string& titleId) {
        backend::BackendConfig config;
        config.titleId = titleId;
        return config;
    }
    json Call(const std::string& method, const json& body) {
        std::optional<std::string> ticket;
        if (!ticket_.empty()) ticket = ticket_;
        backend::ServiceReply reply = service_.Handle({method, "application/json", ticket, body.dump(), "test"});
        EXPECT_EQ(reply.status, 200) << method << ": " << reply.body;
        return json::parse(reply.body).value("data", json::object());
    }

    std::unique_ptr<backend::Storage> storage_;
    backend::BackendService service_;
    std::string ticket_;
};

// A player on Android, against the backend server the default profile embeds:
// the menu logs in with the device id, reads the account, takes the account's
// "review" and starts the ads; once the server has lost the account, the next
// run gives the device's "review" to the new one.
TEST_F(WordgameProgramTest, TheMenuLogsInReconcilesReviewAndStartsTheAds) {
    const std::string deviceId = "0123456789abcdef0123456789abcdef";
    const std::string titleId =
        json::parse(ReadFile(std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment/local.json"))["titleId"];
    const std::filesystem::path database = data / "backend.db";
    std::filesystem::create_directories(data);
    std::ofstream(data / "device-id") << deviceId << "\n";
    DeviceAccount(database, titleId, deviceId).GrantReview();
    auto run = [&] {
        // Enough frames for answers from 127.0.0.1 even on a loaded machine; the replay quits at its end.
        return RunGame({"--headless", "--verbose", "--data-dir", data.string(), "--replay",
                        Write("replay.txt", "400 quit\n").string()},
                       folder.path());
    };

    Outcome first = run();
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    size_t login = first.errors.find("LOGIIIIIIN");
    size_t inventory = first.errors.find("PlayFabStore::GetCombinedInfo Got user inventory:");
    size_t ads = first.errors.find("SimulatedAdNetwork: initialised");
    ASSERT_NE(ads, std::string::npos) << first.errors;
    EXPECT_LT(login, inventory);
    EXPECT_LT(inventory, ads);
    EXPECT_TRUE(json::parse(ReadFile(data / "prefs.json"))["values"].contains("review")) << "taken from the account";

    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database.string() + suffix);
    Outcome second = run();
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_TRUE(DeviceAccount(database, titleId, deviceId).HasReview()) << second.errors;
}

// The rate prompt with the local profile, offline from the world: the embedded
// backend serves the settings document and answers the rate test request.
// Each run counts once; the fourth offers the rating, and no run after it does.
TEST_F(WordgameProgramTest, TheFourthRunOffersTheRatingOnce) {
    ratePrompt = true;
    std::string dump = (folder.path() / "ui.json").string();
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        Outcome played = Play("300 dump-ui " + dump + "\n");
        ASSERT_EQ(played.exitCode, 0) << played.errors;
        json saved = json::parse(ReadFile(data / "prefs.json"))["values"];
        EXPECT_EQ(saved["count"]["int"], run);
        EXPECT_EQ(Entry(json::parse(ReadFile(dump)), "RatePrompt/PopupRate") != nullptr, run == 4);
        EXPECT_EQ(saved.contains("review"), run >= 4);
    }
}

// Level 1 with no tips left, each run from the same start. The get-more-tips
// popup's rate link: online it opens the store page, stores "review" and adds
// 10 tips two seconds later; with every probe site refused it shows the offline
// message and changes nothing. The video button: a watched video adds 5 tips.
class NoTipsLeftProgramTest : public WordgameProgramTest {
protected:
    NoTipsLeftProgramTest() {
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"format": "wordgame-preferences", "version": 1, "values": {
            "FirstLaunch": {"bool": true}, "howToSeen": {"bool": true}, "LevelType": {"int": 1}, "help": {"int": 0},
            "count": {"int": 1}}})";
        std::filesystem::copy(data, folder.path() / "start", std::filesystem::copy_options::recursive);
    }
    // Every run starts from no tips; `offline` refuses every probe site.
    Outcome PlayFromTheStart(const std::string& replay, bool offline) {
        std::filesystem::remove_all(data);
        std::filesystem::copy(folder.path() / "start", data, std::filesystem::copy_options::recursive);
        json profile = LocalProfile();
        if (offline)
            for (auto& site : profile["probeSites"])
                site = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/";
        return RunGame({"--headless", "--verbose", "--data-dir", data.string(), "--deployment",
                        Write("profile.json", profile.dump()).string(), "--replay", Write("replay.txt", replay).string()},
                       folder.path());
    }
    json Dumped(const std::string& replay, int frame, bool offline) {
        std::string file = (folder.path() / "ui.json").string();
        Outcome played = PlayFromTheStart(replay + std::to_string(frame) + " dump-ui " + file + "\n", offline);
        EXPECT_EQ(played.exitCode, 0) << played.errors;
        return json::parse(ReadFile(file));
    }
    // Into level 1 and its get-more-tips popup; the replay of it, up to frame 370.
    std::string OpenPopup(bool offline) {
        json menu = Dumped("", 150, offline);
        std::string replay = BoxOf(*Entry(menu, "Content/ItemLevel")).Click(150);
        json level = Dumped(replay, 350, offline);
        replay += BoxOf(*Entry(level, "BtnGetMore")).Click(360);
        json popup = Dumped(replay, 370, offline);
        rateButton = BoxOf(*Entry(popup, "PopupGetMoreTips/Card/BtnRate"));
        return replay;
    }
    Box rateButton{};
};

TEST_F(NoTipsLeftProgramTest, OnlineItOpensTheStorePageAndAddsTenTips) {
    std::string replay = OpenPopup(false);
    replay += rateButton.Click(370);
    Outcome played = PlayFromTheStart(replay + "600 quit\n", false);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_NE(played.errors.find("Application.OpenURL market://details?id=org.wordgame.slova"), std::string::npos)
        << played.errors;
    json saved = json::parse(ReadFile(data / "prefs.json"))["values"];
    EXPECT_EQ(saved["review"]["int"], 1);
    EXPECT_EQ(saved["help"]["int"], 10);
}

TEST_F(NoTipsLeftProgramTest, OfflineItShowsTheMessageOnly) {
    std::string replay = OpenPopup(true);
    replay += rateButton.Click(370);
    json shown = Dumped(replay, 375, true);
    const json* title = Entry(shown, "PopupMessage/Card/Title");
    ASSERT_NE(title, nullptr) << "the message popup shows";
    EXPECT_EQ((*title)["text"], "Ошибка");
    Outcome played = PlayFromTheStart(replay + "600 quit\n", true);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.errors.find("Application.OpenURL"), std::string::npos);
    json saved = json::parse(ReadFile(data / "prefs.json"))["values"];
    EXPECT_FALSE(saved.contains("review"));
    EXPECT_EQ(saved["help"]["int"], 0);
}

// A new player on Android: once the login has started the ads, the banner shows
// in the menu and in the level; "Видео +5" plays the rewarded video over the
// game, counting down, and the video's end takes it away and adds 5 tips.
TEST_F(NoTipsLeftProgramTest, TheBannerShowsAndAWatchedVideoAddsFiveTips) {
    json menu = Dumped("", 150, false);
    EXPECT_NE(Entry(menu, "SimulatedAds/Banner/Label"), nullptr) << "the banner in the menu";
    std::string replay = BoxOf(*Entry(menu, "Content/ItemLevel")).Click(150);
    json level = Dumped(replay, 350, false);
    EXPECT_NE(Entry(level, "SimulatedAds/Banner/Label"), nullptr) << "the banner in the level";
    const json* video = Entry(level, "Footer/BtnShowVideo");
    ASSERT_NE(video, nullptr) << "a video is loaded for a player without tips";
    replay += BoxOf(*video).Click(360);

    json playing = Dumped(replay, 400, false);
    const json* countdown = Entry(playing, "SimulatedAds/FullScreen/Countdown");
    ASSERT_NE(countdown, nullptr) << "the video covers the game";
    EXPECT_TRUE((*countdown)["text"].get<std::string>().starts_with("Осталось")) << *countdown;
    EXPECT_EQ(json::parse(ReadFile(data / "prefs.json"))["values"]["help"]["int"], 0) << "nothing before its end";

    // The video lasts the profile's videoSeconds; well past its end:
    json after = Dumped(replay, 400 + 60 * (LocalProfile()["simulatedAds"]["videoSeconds"].get<int>() + 5), false);
    EXPECT_EQ(Entry(after, "SimulatedAds/FullScreen"), nullptr);
    EXPECT_EQ(json::parse(ReadFile(data / "prefs.json"))["values"]["help"]["int"], 5);
}

// wordgame-backend as its own program, stopped by SIGTERM at the latest with the test.
class StandaloneBackend {
public:
    StandaloneBackend(std::vector<std::string> arguments, const std::filesystem::path& folder)
        : errors_(folder / "backend-errors.txt") {
        std::filesystem::path said = folder / "backend.txt";
        server_ = Spawn(std::move(arguments), errors_, environ, {}, said);
        for (int wait = 0; wait < 200 && url_.empty(); ++wait) {
            std::string text = ReadFile(said);
            size_t at = text.find("http://");
            size_t end = text.find('\n', at);
            if (at != std::string::npos && end != std::string::npos) url_ = text.substr(at, end - at);
            else std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~StandaloneBackend() {
        if (server_ > 0) Stop();
    }
    StandaloneBackend(const StandaloneBackend&) = delete;
    StandaloneBackend& operator=(const StandaloneBackend&) = delete;

    // Its address from its "listening on" line, or empty when it did not come up.
    const std::string& url() const { return url_; }
    std::string errors() const { return ReadFile(errors_); }
    int Stop() {
        kill(server_, SIGTERM);
        int exitCode = Wait(server_);
        server_ = 0;
        return exitCode;
    }

private:
    std::filesystem::path errors_;
    pid_t server_ = 0;
    std::string url_;
};

// The server run alone with the deployment README's command line, and the game
// pointed at it as the README says: the game logs in, reads the account and
// starts the ads without a warning, and SIGTERM stops the server cleanly.
TEST_F(WordgameProgramTest, TheServerRunAloneAsTheReadmeSaysServesTheGame) {
    const std::filesystem::path deployment = std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment";
    const std::string readme = ReadFile(deployment / "README.md");
    const size_t start = readme.find("\nbuild/release/server/wordgame-backend ");
    ASSERT_NE(start, std::string::npos) << "the README's command line";
    std::vector<std::string> arguments =
        text::Split::KeepingEmpty(readme.substr(start + 1, readme.find('\n', start + 1) - start - 1), ' ');
    arguments[0] = WORDGAME_BACKEND_BINARY;
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--db") arguments[i + 1] = (folder.path() / arguments[i + 1]).string();
        // Parallel runs would share the README's port: any free one on the same host instead.
        if (arguments[i] == "--listen") arguments[i + 1] = arguments[i + 1].substr(0, arguments[i + 1].rfind(':')) + ":0";
    }
    StandaloneBackend server(arguments, folder.path());
    ASSERT_FALSE(server.url().empty()) << server.errors();

    json profile = json::parse(ReadFile(deployment / "local.json"));
    profile.erase("embeddedBackend");
    std::string pointed = profile.dump();
    const std::string placeholder = "{backend}";
    for (size_t at = pointed.find(placeholder); at != std::string::npos; at = pointed.find(placeholder, at))
        pointed.replace(at, placeholder.size(), server.url());
    Outcome played = RunGame({"--headless", "--verbose", "--data-dir", data.string(), "--deployment",
                              Write("alone.json", pointed).string(), "--replay",
                              Write("replay.txt", "400 quit\n").string()},
                             folder.path());
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.errors.find("[warning]"), std::string::npos) << played.errors;
    EXPECT_NE(played.errors.find("PlayFabStore::GetCombinedInfo Got user inventory:"), std::string::npos)
        << played.errors;
    EXPECT_NE(played.errors.find("SimulatedAdNetwork: initialised"), std::string::npos) << played.errors;
    EXPECT_FALSE(std::filesystem::exists(data / "backend.db")) << "the game started no server of its own";
    EXPECT_EQ(server.Stop(), 0) << server.errors();
}

// The classic front end through the real program: the menu turned to its
// second page, level 37 (more than 20 words in both sets) played: a word
// found, the second page of words shown, a letter opened by a tip, and back
// on the menu the level shows its progress.
class ClassicProgramTest : public WordgameProgramTest {
protected:
    static constexpr const char* kSwipeToSecondPage =
        "150 down 900 1000\n151 move 700 1000\n152 move 500 1000\n153 up 300 1000\n";

    // Every run starts from the data the first one left (its level set chosen, no level
    // played yet), so each replay finds the menu where the first one did.
    Outcome PlayClassic(const std::string& replay) {
        std::filesystem::path firstRun = folder.path() / "first-run";
        if (std::filesystem::exists(firstRun)) {
            std::filesystem::remove_all(data);
            std::filesystem::copy(firstRun, data, std::filesystem::copy_options::recursive);
        }
        Outcome outcome = RunGame({"--headless", "--classic", "--data-dir", data.string(), "--replay",
                                   Write("replay.txt", replay).string()},
                                  folder.path());
        if (!std::filesystem::exists(firstRun))
            std::filesystem::copy(data, firstRun, std::filesystem::copy_options::recursive);
        return outcome;
    }
    json Dumped(const std::string& replay, const std::string& name, int frame) {
        std::string file = (folder.path() / name).string();
        Outcome played = PlayClassic(replay + std::to_string(frame) + " dump-ui " + file + "\n");
        EXPECT_EQ(played.exitCode, 0) << played.errors;
        return json::parse(ReadFile(file));
    }
    static std::vector<const json*> WithComponent(const json& dump, const std::string& type) {
        std::vector<const json*> found;
        for (const auto& entry : dump)
            if (HasComponent(entry, type)) found.push_back(&entry);
        return found;
    }
    // A level of the second menu page, in the set this installation plays, with
    // more targets than one page of 20 rows holds, so its level has page switches.
    size_t PagedLevelOnTheSecondPage() const {
        const std::vector<text::LevelLine> levels = PlayedLevels();
        for (size_t index = 24; index < 48 && index < levels.size(); ++index)
            if (text::LevelLine::WordsOf(levels[index].targets).size() > 20) return index - 24;
        ADD_FAILURE() << "no level of the second page has more than 20 targets";
        return 0;
    }
    static std::string LastName(const json& entry) {
        std::string path = entry["path"];
        return path.substr(path.rfind('/') + 1);
    }
};

TEST_F(ClassicProgramTest, PlaysALevelThroughAPageSwitchAndATipAndTheMenuShowsIt) {
    json menu = Dumped(kSwipeToSecondPage, "menu.json", 200);
    std::vector<const json*> buttons;
    for (const json* entry : WithComponent(menu, "loadLevel"))
        if (entry->at("path").get<std::string>().find("/panel1/") != std::string::npos) buttons.push_back(entry);
    ASSERT_EQ(buttons.size(), 24u) << "the swipe showed the second page";
    size_t paged = PagedLevelOnTheSecondPage();
    ASSERT_EQ(FirstChild(menu, *buttons[paged])["text"], std::to_string(24 + paged + 1));
    std::string open = kSwipeToSecondPage + BoxOf(*buttons[paged]).Click(210);

    json level = Dumped(open, "level.json", 450);
    std::string target;  // the shortest word of the shown page
    for (const json* row : WithComponent(level, "HorizontalLayoutGroup")) {
        std::string path = (*row)["path"];
        if (path.find("/panel0/group") == std::string::npos) continue;
        if (target.empty() || LastName(*row).size() < target.size()) target = LastName(*row);
    }
    ASSERT_FALSE(target.empty());
    std::vector<std::pair<std::string, Box>> letters;
    for (const json* button : WithComponent(level, "clickWord"))
        letters.emplace_back(text::Utf8::ToUpper(FirstChild(level, *button)["text"].get<std::string>()), BoxOf(*button));
    std::vector<const json*> switches = WithComponent(level, "clickSwitch");
    ASSERT_EQ(switches.size(), 2u);

    int frame = 450;
    std::string replay = open + ClickLetters(target, letters, frame);
    replay += BoxOf(*Entry(level, "Actions/BtnCheck")).Click(frame += 5);
    replay += BoxOf(*switches[1]).Click(frame += 5);
    replay += BoxOf(*Entry(level, "SafeArea/help")).Click(frame += 5);
    json page1 = Dumped(replay, "page1.json", frame + 1);
    std::vector<const json*> boxes;
    for (const json* box : WithComponent(page1, "clickA"))
        if (box->at("path").get<std::string>().find("/panel1/") != std::string::npos) boxes.push_back(box);
    ASSERT_FALSE(boxes.empty()) << "the second page of words is shown";
    replay += BoxOf(*boxes[0]).Click(frame += 5);
    replay += std::to_string(frame += 10) + " key Escape\n";
    json after = Dumped(replay, "after.json", frame + 300);

    std::string saved = ReadFile(data / "prefs.json");
    const std::string played = std::to_string(24 + paged);
    for (const std::string& key : {"\"words" + played + "\"", "\"help" + played + "\"", "\"openWords" + played + "\"",
                                   "\"numberOfWords" + played + "\"", std::string("\"version\": {\"float\"")})
        EXPECT_NE(saved.find(key), std::string::npos) << key << " in " << saved;
    std::string progress;
    for (const json* entry : WithComponent(after, "loadLevel"))
        if (FirstChild(after, *entry)["text"] == std::to_string(24 + paged + 1))
            progress = after[size_t(entry - &after[0]) + 2]["text"];
    EXPECT_FALSE(progress.empty()) << "the menu opens on the page of the level played";
    EXPECT_NE(progress, "0%");

    // The second entry into the level in one process shows an interstitial, drawn over the game.
    replay += BoxOf(*buttons[paged]).Click(frame += 300);
    std::string shot = (folder.path() / "interstitial.png").string();
    replay += std::to_string(frame + 240) + " screenshot " + shot + "\n";
    json again = Dumped(replay, "again.json", frame + 241);
    const json* ad = Entry(again, "SimulatedAds/FullScreen/Title");
    ASSERT_NE(ad, nullptr) << "an interstitial shows";
    EXPECT_EQ((*ad)["text"], "Реклама");
    Screenshot drawn(shot);
    Box screen = BoxOf(*Entry(again, "SimulatedAds/FullScreen"));
    EXPECT_EQ(drawn.At(int(screen.x) + 20, int(screen.y + screen.height) - 20) & 0xffffffu, 0x171212u)
        << "the ad's dark screen covers the level";

    // Closed once it may be skipped, the ad gives the level back, and Escape the menu.
    int skippable = frame + 640;
    json closable = Dumped(replay, "closable.json", skippable);
    const json* close = Entry(closable, "SimulatedAds/FullScreen/BtnClose");
    ASSERT_NE(close, nullptr) << "the close button shows once the ad may be skipped";
    replay += BoxOf(*close).Click(skippable);
    json closed = Dumped(replay, "closed.json", skippable + 5);
    EXPECT_EQ(Entry(closed, "SimulatedAds/FullScreen"), nullptr) << "the ad is gone";
    EXPECT_EQ(WithComponent(closed, "clickSwitch").size(), 2u) << "the level shows again";
    replay += std::to_string(skippable + 10) + " key Escape\n";
    json menuAgain = Dumped(replay, "menu-again.json", skippable + 300);
    EXPECT_EQ(WithComponent(menuAgain, "loadLevel").size(), WithComponent(menu, "loadLevel").size())
        << "back on the menu";
}

}  // namespace
