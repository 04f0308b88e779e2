#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/ReplayPlayer.h"
#include "app/WindowInput.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/UiPainter.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTreeDump.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/services/appodeal.h"
#include "game/state/LevelContent.h"
#include "game/state/LevelFile.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/config/DeploymentProfile.h"
#include "sdk/remote/RemoteSettings.h"

namespace wordgame {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr auto kFrameInterval = std::chrono::microseconds(16'667);
// A window whose picture has not changed for this many frames ticks slower.
constexpr int kFramesBeforeIdle = 30;
constexpr auto kIdleInterval = std::chrono::milliseconds(250);
constexpr engine::Color kClearColor{0, 0, 0, 1};

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// A settings or usage fault: the run stops before it writes anything, with code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Installs the store for the static preference calls for as long as it lives;
// declared before the world, it outlives the world's last OnDestroy.
class InstalledPreferences {
public:
    explicit InstalledPreferences(engine::PreferenceStore& store) { engine::PlayerPrefs::Use(&store); }
    ~InstalledPreferences() { engine::PlayerPrefs::Use(nullptr); }
    InstalledPreferences(const InstalledPreferences&) = delete;
    InstalledPreferences& operator=(const InstalledPreferences&) = delete;
};

std::filesystem::path ContentFolder() {
    if (const char* folder = std::getenv("WORDGAME_CONTENT_DIR"); folder && *folder) return folder;
    return WORDGAME_CONTENT_DIR;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// Both sets are read once at start, so a broken file stops the game with its
// file and line instead of failing later inside a level.
void CheckLevelSets() {
    LevelContent::folder = ContentFolder() / "levels";
    for (LevelType type : {LevelType::Android, LevelType::Ios}) LevelFile::Read(LevelContent::FileFor(type).string());
}

std::unique_ptr<engine::OffscreenRenderer> MakeRenderer(const Options& options) {
    if (options.headless) return std::make_unique<engine::OffscreenRenderer>(options.width, options.height);
    if (!HasDisplay())
        throw UsageError(
            "no display: DISPLAY and WAYLAND_DISPLAY are not set.\n"
            "To run without a window, pass --headless, for example:\n"
            "  wordgame --headless --frames 300 --screenshot menu.png");
    return std::make_unique<engine::WindowRenderer>("Слова", options.width, options.height);
}

void ConfigureWorld(engine::World& world, const Options& options, const sdk::DeploymentProfile& profile,
                    const std::filesystem::path& dataFolder) {
    world.screen().SetSize(options.width, options.height);
    auto& application = world.application();
    application.platform = options.platform;
    application.identifier = profile.packageIdentifier;
    application.persistentDataPath = dataFolder;
    application.urlOpener = &engine::OpenUrlWithDesktop;
    world.systemInfo().dataFolder = dataFolder;
    world.systemInfo().DetectHost();
}

void StartGame(engine::World& world, const sdk::DeploymentProfile& profile) {
    appodeal::deploymentAppKey = profile.adAppKey;
    sdk::RemoteSettings::Fetch(profile.remoteSettings);
    engine::UISystem::Install(world);
    MenuScene::Register();
    MainScene::Register();
    engine::SceneManager::LoadScene(MenuScene::kName);
}

void SaveScreenshot(engine::OffscreenRenderer& renderer, const std::filesystem::path& path) {
    engine::UiPainter::Paint(renderer, kClearColor);
    renderer.SavePng(path);
}

void SaveUiDump(const std::filesystem::path& path) {
    if (std::string error; !engine::DurableFile::Replace(path, engine::UiTreeDump::Json(), error))
        throw std::runtime_error(error);
}

// Runs frames until the frame limit, the replay's end or quit, a signal or the app's own quit.
class FrameLoop {
public:
    FrameLoop(engine::World& world, const Options& options, std::optional<ReplayPlayer> replay)
        : world_(world), options_(options), replay_(std::move(replay)) {}

    int64_t RunHeadless(engine::ManualClock& clock) {
        while (BeforeFrame()) {
            clock.Advance(kFrameSeconds);
            world_.Step();
            ++frame_;
        }
        return frame_;
    }

    int64_t RunWindow(engine::WindowRenderer& window) {
        WindowInput input;
        auto nextTick = Clock::now();
        int unchangedFrames = 0;
        std::optional<uint64_t> shown;
        while (true) {
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now());
            auto events = window.WaitEvents(int(std::max<int64_t>(0, wait.count())));
            if (!input.Apply(world_, events)) break;
            if (!events.empty()) unchangedFrames = 0;
            if (Clock::now() < nextTick && !Idle(unchangedFrames)) continue;
            if (!BeforeFrame()) break;
            world_.Step();
            ++frame_;
            auto graphics = engine::UI::GraphicsInDrawOrder();
            uint64_t signature = engine::UiPainter::Signature(graphics);
            // Only a changed picture is drawn; a picture at rest costs a cheap frame, and an idle one fewer frames.
            if (signature != shown) {
                engine::UiPainter::Paint(window, kClearColor, graphics);
                shown = signature;
                unchangedFrames = 0;
            } else {
                ++unchangedFrames;
            }
            nextTick = Clock::now() + (Idle(unchangedFrames) ? kIdleInterval : kFrameInterval);
        }
        return frame_;
    }

private:
    // A replay still playing keeps the display rate: its frame numbers are its clock.
    bool Idle(int unchangedFrames) const {
        return unchangedFrames >= kFramesBeforeIdle && (!replay_ || replay_->finished());
    }

    // The replay's events for the coming frame; false when the run should stop.
    bool BeforeFrame() {
        if (stopRequested || world_.application().quitRequested) return false;
        if (options_.frames > 0 && frame_ >= options_.frames) return false;
        if (!replay_) return true;
        if (!replay_->BeforeFrame(world_, frame_)) return false;  // its quit event
        // Without a frame limit a headless replay ends once its last event has had a frame to settle.
        return options_.frames > 0 || !options_.headless || frame_ <= replay_->lastFrame() + 1;
    }

    engine::World& world_;
    const Options& options_;
    std::optional<ReplayPlayer> replay_;
    int64_t frame_ = 0;
};

}  // namespace

int GameApp::Run(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    try {
        return RunWith(*parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wordgame: %s\n", error.what());
        return 2;
    }
}

int GameApp::RunWith(const Options& options) {
    engine::StaticState::ResetAll();  // a run starts from a fresh process state, also when embedded
    // Everything that can be wrong with the settings is found before anything is written.
    sdk::DeploymentProfile profile =
        sdk::DeploymentProfile::Load(options.deployment.value_or(ContentFolder() / "deployment/local.json"));
    CheckLevelSets();
    std::optional<ReplayScript> script;
    if (options.replay) script = ReplayScript::Load(*options.replay);
    std::unique_ptr<engine::OffscreenRenderer> renderer = MakeRenderer(options);
    std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);

    engine::PreferenceStore preferences(dataFolder);
    InstalledPreferences installed(preferences);
    sdk::Analytics::Open(dataFolder);

    engine::World world;
    ConfigureWorld(world, options, profile, dataFolder);
    engine::ManualClock* manualClock = options.headless ? &world.UseManualClock() : nullptr;
    StartGame(world, profile);

    std::signal(SIGINT, &RequestStop);
    std::signal(SIGTERM, &RequestStop);
    std::optional<ReplayPlayer> replay;
    if (script)
        replay.emplace(std::move(*script), ReplayPlayer::Outputs{
                                               [&](const auto& path) { SaveScreenshot(*renderer, path); },
                                               [](const auto& path) { SaveUiDump(path); }});
    FrameLoop loop(world, options, std::move(replay));
    int64_t frames = manualClock ? loop.RunHeadless(*manualClock)
                                 : loop.RunWindow(static_cast<engine::WindowRenderer&>(*renderer));

    if (options.screenshot) SaveScreenshot(*renderer, *options.screenshot);
    if (options.dumpUi) SaveUiDump(*options.dumpUi);
    world.Quit();
    if (!engine::PlayerPrefs::Save()) return 1;
    engine::Log::Debug("Quit after " + std::to_string(frames) + " frames; progress is kept in " + dataFolder.string());
    return 0;
}

}  // namespace wordgame
