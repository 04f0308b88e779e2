/*
 * Runs scene changes as a coroutine behind an overlay and, once per process, picks the level set.
 * The first loader to wake marks itself through the static isInit, starts the menu load, settles
 * levelType_ from the store or by chance, then reconciles stored progress against that set's file.
 * Later loaders destroy themselves and leave the shared state alone.
 */
#include "game/shell/SceneLoaderController.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "game/state/LevelContent.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"
#include "sdk/analytics/Analytics.h"

namespace wordgame {
namespace {

constexpr float kFadeSpeed = 1.5f;  // opacity units per second
constexpr double kHoldSeconds = 2;

const bool resetRegistered = (engine::StaticState::RegisterReset(&SceneLoaderController::ResetStatics), true);

wordgame::LevelType RandomLevelType() {
    std::random_device entropy;
    return std::uniform_int_distribution<int>(0, 1)(entropy) == 0 ? LevelType::Android : LevelType::Ios;
}

}  // namespace

void SceneLoaderController::Awake() {
    if (isInit) {
        Destroy(gameObject());
        return;
    }
    // The object has to survive the scene change that its own routine is waiting on.
    DontDestroyOnLoad(gameObject());
    isInit = true;
    LoadMenu();
    // Must come before ReconcileProgress and the event below, which both read levelType_.
    SettleLevelType();
    ReconcileProgress();
    sdk::Analytics::CustomEvent("LevelType", {{"Value", std::string(LevelTypeName(levelType_))}});
}

void SceneLoaderController::SettleLevelType() {
    if (PrefKeys::levelType.Has()) {
        levelType_ = wordgame::LevelType(PrefKeys::levelType.Get());
    } else if (PrefKeys::level.Has()) {
        // Installed before level sets were split: it has played the Android set.
        levelType_ = LevelType::Android;
        // Stored so that the next launch takes the first branch.
        PrefKeys::levelType.Set(int32_t(LevelType::Android));
    } else {
        levelType_ = RandomLevelType();
        PrefKeys::levelType.Set(int32_t(levelType_));
        // ProgressReset keeps this key, so a reset doesn't report a first launch again.
        if (!PrefKeys::firstLaunch.Has()) {
            PrefKeys::firstLaunch.Set(true);
            sdk::Analytics::CustomEvent("FirstLaunch");
        }
    }
}

void SceneLoaderController::ReconcileProgress() {
    try {
        LevelProgress::Reconcile(LevelFile::Read(LevelContent::FileFor(levelType_).string()));
    } catch (const std::runtime_error&) {
        // A broken set is reported, and refused, when one of its levels is built.
    }
}

void SceneLoaderController::LoadMenu() { StartCoroutine(LoadScene("menu")); }

void SceneLoaderController::LoadLevel() { StartCoroutine(LoadScene("main")); }

engine::Routine SceneLoaderController::LoadScene(std::string sceneName) {
    SetOverlayOpacity(1);
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!operation->isDone) co_await engine::NextFrame{};
    float time = 0;
    do {
        SetOverlayOpacity(1 - std::min(time, 1.f));
        // With 0.1 s frames time grows by 0.15: the last opacity drawn is 0.1, at 0.9, and 1.05
        // ends the loop. The overlay keeps that trace through the hold until the final call clears
        // it.
        time += kFadeSpeed * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    } while (time <= 1);
    co_await engine::WaitForSeconds{kHoldSeconds};
    SetOverlayOpacity(0);
}

void SceneLoaderController::SetOverlayOpacity(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void SceneLoaderController::reflect(engine::FieldVisitor& v) { v.Field("canvasGroup", canvasGroup); }

// Clearing isInit lets the next loader to wake initialise again.
void SceneLoaderController::ResetStatics() {
    levelType_ = wordgame::LevelType::Ios;
    isInit = false;
}

}  // namespace wordgame
