#include "app/GameApp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/state/LevelContent.h"
#include "game/state/LevelFile.h"
#include "game/services/appodeal.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/config/DeploymentProfile.h"
#include "sdk/remote/RemoteSettings.h"

namespace wordgame {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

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

// Both sets are read once at start, so a broken file stops the game with its
// file and line instead of failing later inside a level.
void CheckLevelSets() {
    LevelContent::folder = ContentFolder() / "levels";
    for (LevelType type : {LevelType::Android, LevelType::Ios}) LevelFile::Read(LevelContent::FileFor(type).string());
}

}  // namespace

int GameApp::Run(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    if (!parsed.options->headless) {
        std::fputs("wordgame: this build has no window yet; run it with --headless\n", stderr);
        return 2;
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
    // Settings first: a broken profile must stop the game before it writes anything.
    sdk::DeploymentProfile profile =
        sdk::DeploymentProfile::Load(options.deployment.value_or(ContentFolder() / "deployment/local.json"));
    CheckLevelSets();
    std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);

    engine::PreferenceStore preferences(dataFolder);
    InstalledPreferences installed(preferences);
    sdk::Analytics::Open(dataFolder);

    engine::World world;
    engine::ManualClock& clock = world.UseManualClock();
    ConfigureWorld(world, options, profile, dataFolder);
    appodeal::deploymentAppKey = profile.adAppKey;
    sdk::RemoteSettings::Fetch(profile.remoteSettings);

    std::signal(SIGINT, &RequestStop);
    std::signal(SIGTERM, &RequestStop);

    engine::UISystem::Install(world);
    MenuScene::Register();
    MainScene::Register();
    engine::SceneManager::LoadScene(MenuScene::kName);
    int frame = 0;
    while (options.frames == 0 || frame < options.frames) {
        clock.Advance(1.0 / 60);
        world.Step();
        ++frame;
        if (stopRequested || world.application().quitRequested) break;
    }

    world.Quit();
    if (!engine::PlayerPrefs::Save()) return 1;
    engine::Log::Debug("Quit after " + std::to_string(frame) + " frames; progress is kept in " + dataFolder.string());
    return 0;
}

}  // namespace wordgame
