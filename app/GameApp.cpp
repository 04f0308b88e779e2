#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/EmbeddedBackend.h"
#include "app/FrameLoop.h"
#include "app/ReplayPlayer.h"
#include "app/WindowConsole.h"
#include "app/WindowPlacement.h"
#include "engine/core/Audio.h"
#include "engine/core/DataFolder.h"
#include "engine/core/DurableFile.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SdlAudio.h"
#include "engine/render/SdlVideo.h"
#include "engine/render/TextInkMeasure.h"
#include "engine/render/UiPainter.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTreeDump.h"
#include "game/backend/PlayFabLogin.h"
#include "game/backend/PlayFabManager.h"
#include "game/scenes/ClassicMainScene.h"
#include "game/scenes/ClassicMenuScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/RatePopup.h"
#include "game/scenes/SceneStyle.h"
#include "game/services/CheckInternetService.h"
#include "game/services/WSANativeStore.h"
#include "game/services/rateActive.h"
#include "game/services/appodeal.h"
#include "game/state/LevelContent.h"
#include "game/state/LevelFile.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/config/DeploymentProfile.h"
#include "sdk/remote/RemoteSettings.h"

namespace wordgame {
namespace {

constexpr const char* kGameTitle = "Слова";

// Installs the store for the static preference calls for as long as it lives;
// declared before the world, it outlives the world's last OnDestroy.
class InstalledPreferences {
public:
    explicit InstalledPreferences(engine::PreferenceStore& store) { engine::PlayerPrefs::Use(&store); }
    ~InstalledPreferences() { engine::PlayerPrefs::Use(nullptr); }
    InstalledPreferences(const InstalledPreferences&) = delete;
    InstalledPreferences& operator=(const InstalledPreferences&) = delete;
};

// The content of an installed program sits in share/wordgame beside its bin/;
// a program run from its build tree reads the source tree's content.
std::filesystem::path ContentFolder() {
    if (const char* folder = std::getenv("WORDGAME_CONTENT_DIR"); folder && *folder) return folder;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path installed = executable.parent_path().parent_path() / "share/wordgame";
    if (!error && std::filesystem::is_directory(installed / "levels", error)) return installed;
    return WORDGAME_CONTENT_DIR;
}

// The effects sit with the installed content, or in the build tree that made them.
std::filesystem::path SoundFolder() {
    std::filesystem::path installed = ContentFolder() / "sounds";
    std::error_code error;
    return std::filesystem::is_directory(installed, error) ? installed : std::filesystem::path(WORDGAME_SOUNDS_DIR);
}

// Plays the game's effects on the audio device for as long as it lives; a
// headless run has none and stays silent.
class InstalledSound {
public:
    explicit InstalledSound(bool headless) {
        if (headless) return;
        audio_ = std::make_unique<engine::SdlAudio>(SoundFolder());
        previous_ = engine::Audio::SetOutput([audio = audio_.get()](std::string_view effect) { audio->Play(effect); });
    }
    ~InstalledSound() {
        if (audio_) engine::Audio::SetOutput(std::move(previous_));
    }
    InstalledSound(const InstalledSound&) = delete;
    InstalledSound& operator=(const InstalledSound&) = delete;

private:
    std::unique_ptr<engine::SdlAudio> audio_;
    engine::Audio::Output previous_;
};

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

// Checked before the data folder is made, so a run that cannot show anything writes nothing.
// The example is the README's command in a source tree, the program's own name once installed.
void RequireDisplay(const Options& options) {
    if (options.headless || HasDisplay()) return;
    const bool inSourceTree = ContentFolder() == std::filesystem::path(WORDGAME_CONTENT_DIR);
    throw std::runtime_error(std::string("no display: DISPLAY and WAYLAND_DISPLAY are not set.\n"
                                         "To run without a window, pass --headless, for example:\n  ") +
                             (inSourceTree ? "scripts/play" : "wordgame") +
                             " --headless --frames 300 --screenshot menu.png");
}

// The installed icon sits beside the installed content's share/ folder.
std::filesystem::path IconFile() {
    std::filesystem::path own = ContentFolder() / "desktop/wordgame.svg";
    std::error_code error;
    if (std::filesystem::exists(own, error)) return own;
    return ContentFolder().parent_path() / "icons/hicolor/scalable/apps/wordgame.svg";
}

std::unique_ptr<engine::WindowRenderer> OpenWindow(const Options& options, const std::filesystem::path& dataFolder) {
    std::optional<WindowPlacement::Size> requested;
    if (options.sizeGiven) requested = WindowPlacement::Size{options.width, options.height};
    // One connection from the query to the window: an X server left by its last
    // client resets, and refuses the next connection while it does.
    engine::SdlVideo display;
    engine::PixelBox place = WindowPlacement::Choose(WindowPlacement::Load(dataFolder), requested,
                                                     engine::WindowRenderer::UsableDisplayAreas());
    auto window = std::make_unique<engine::WindowRenderer>(kGameTitle, place);
    // The first paint comes at once, in the loading overlay's colour, before the scenes are built
    // and before the icon is rasterised.
    window->BeginFrame(SceneStyle::kOverlayColor);
    window->EndFrame();
    window->SetMinimumSize(WindowPlacement::kMinimumWidth, WindowPlacement::kMinimumHeight);
    if (std::string problem = window->SetIcon(IconFile()); !problem.empty()) engine::Log::Warning(problem);
    return window;
}

std::unique_ptr<engine::OffscreenRenderer> MakeRenderer(const Options& options,
                                                        const std::filesystem::path& dataFolder) {
    if (options.headless) return std::make_unique<engine::OffscreenRenderer>(options.width, options.height);
    return OpenWindow(options, dataFolder);
}

void RememberPlacement(const engine::WindowRenderer& window, const std::filesystem::path& dataFolder) {
    if (std::string problem = WindowPlacement::Save(dataFolder, window.placement()); !problem.empty())
        engine::Log::Warning("The window's place is not kept: " + problem);
}

void ConfigureWorld(engine::World& world, const engine::OffscreenRenderer& renderer,
                    const Options& options, const sdk::DeploymentProfile& profile,
                    const std::filesystem::path& dataFolder) {
    world.screen().SetSize(renderer.width(), renderer.height());
    auto& application = world.application();
    application.platform = options.platform;
    application.identifier = profile.packageIdentifier;
    application.persistentDataPath = dataFolder;
    if (!options.headless) application.urlOpener = &engine::OpenUrlWithDesktop;  // headless runs open nothing
    application.title = kGameTitle;
    world.systemInfo().dataFolder = dataFolder;
    world.systemInfo().DetectHost();
}

// Both front ends name their scenes "menu" and "main", so the loader needs no choice of its own.
void RegisterScenes(bool classic) {
    if (classic) {
        ClassicMenuScene::Register();
        ClassicMainScene::Register();
    } else {
        MenuScene::Register();
        MainScene::Register();
    }
}

// The last good settings document, in the data folder.
constexpr const char* kRemoteSettingsCopy = "remote-settings.json";

void StartGame(engine::World& world, const sdk::DeploymentProfile& profile, bool classic) {
    appodeal::deploymentAppKey = profile.adAppKey;
    Project::Common::Utils::PlayFab::PlayFabManager::deploymentTitleId = profile.titleId;
    Project::Common::Utils::PlayFab::PlayFabLogin::deploymentPhotonAppId = profile.multiplayerAppId;
    sdk::BackendClient::settings().baseUrl = profile.backendUrl;
    Project::Utils::CheckInternetService::deploymentSites = profile.probeSites;
    Project::Utils::CheckInternetService::deploymentPingAddress = profile.pingAddress;
    rateActive::deploymentTestSite = profile.rateTestSite;
    WSANativeStore::deploymentStorePageUrl = profile.storePageUrl;
    sdk::SimulatedAdNetwork::ProcessWide().Configure(profile.simulatedAds);
    engine::UISystem::Install(world);
    RatePopup::Build();  // counts this run when the settings arrive, so it comes before the fetch
    sdk::RemoteSettings::SetDefaults(profile.remoteSettings);
    sdk::RemoteSettings::FetchDocument(profile.remoteSettingsUrl, world.systemInfo().dataFolder / kRemoteSettingsCopy);
    RegisterScenes(classic);
    engine::SceneManager::LoadScene(MenuScene::kName);
}

// A second game on the same folder would save over the first one's progress.
engine::FolderLock LockDataFolder(const std::filesystem::path& folder) {
    std::string error;
    auto lock = engine::FolderLock::Take(folder, error);
    if (!lock) throw std::runtime_error(error);
    return std::move(*lock);
}

// A script whose screenshot or dump could not be written stops before the run.
ReplayScript LoadReplay(const std::filesystem::path& path) {
    ReplayScript script = ReplayScript::Load(path);
    for (const ReplayStep& step : script.steps())
        if (step.action == ReplayStep::Action::Screenshot || step.action == ReplayStep::Action::DumpUi)
            if (std::string problem = OutputFileProblem(step.argument); !problem.empty())
                throw std::runtime_error(path.string() + ":" + std::to_string(step.line) + ": " + problem);
    return script;
}

void SaveScreenshot(engine::OffscreenRenderer& renderer, const std::filesystem::path& path) {
    engine::UiPainter::Paint(renderer, FrameLoop::kClearColor);
    renderer.SavePng(path);
}

void SaveUiDump(const std::filesystem::path& path) {
    if (std::string error; !engine::DurableFile::Replace(path, engine::UiTreeDump::Json(), error))
        throw std::runtime_error(error);
}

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
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    // Everything that can be wrong with the settings is found before anything is written.
    sdk::DeploymentProfile profile =
        sdk::DeploymentProfile::Load(options.deployment.value_or(ContentFolder() / "deployment/local.json"));
    CheckLevelSets();
    std::optional<ReplayScript> script;
    if (options.replay) script = LoadReplay(*options.replay);
    RequireDisplay(options);
    std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
    engine::FolderLock lock = LockDataFolder(dataFolder);
    std::unique_ptr<engine::OffscreenRenderer> renderer = MakeRenderer(options, dataFolder);
    engine::TextInkMeasure inkMeasure(*renderer);
    auto* window = dynamic_cast<engine::WindowRenderer*>(renderer.get());
    InstalledSound sound(options.headless);

    engine::PreferenceStore preferences(dataFolder);
    InstalledPreferences installed(preferences);
    sdk::Analytics::Open(dataFolder);

    engine::World world;
    EmbeddedBackend embeddedBackend(profile, dataFolder, world.mainThread());
    ConfigureWorld(world, *renderer, options, profile, dataFolder);
    engine::ManualClock* manualClock = options.headless ? &world.UseManualClock() : nullptr;
    StartGame(world, profile, options.classic || profile.frontEnd == sdk::DeploymentProfile::kClassicFrontEnd);

    if (options.headless) FrameLoop::StopOnSignals();  // a window has SDL turn them into its quit event
    std::optional<ReplayPlayer> replay;
    if (script)
        replay.emplace(std::move(*script), ReplayPlayer::Outputs{
                                               [&](const auto& path) { SaveScreenshot(*renderer, path); },
                                               [](const auto& path) { SaveUiDump(path); },
                                               [](const auto& line) { WindowConsole::RunAndPrint(line); }});
    FrameLoop loop(world, options, std::move(replay));
    int64_t frames = manualClock ? loop.RunHeadless(*manualClock) : loop.RunWindow(*window);
    if (window) RememberPlacement(*window, dataFolder);

    // The progress is saved even when an output cannot be written.
    std::exception_ptr outputFault;
    try {
        if (options.screenshot) SaveScreenshot(*renderer, *options.screenshot);
        if (options.dumpUi) SaveUiDump(*options.dumpUi);
    } catch (const std::exception&) {
        outputFault = std::current_exception();
    }
    world.Quit();
    const bool saved = engine::PlayerPrefs::Save();
    if (outputFault) std::rethrow_exception(outputFault);
    if (!saved) return 1;
    engine::Log::Debug("Quit after " + std::to_string(frames) + " frames; progress is kept in " + dataFolder.string());
    return 0;
}

}  // namespace wordgame
