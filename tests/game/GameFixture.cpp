/*
 * Builds the process-wide state under a game test in a fixed order: statics reset, preference
 * store opened and handed to PlayerPrefs, world made last.
 */
#include "tests/game/GameFixture.h"

namespace testing_support {

GameFixture::GameFixture() {
    engine::StaticState::ResetAll();
    preferences = std::make_unique<engine::PreferenceStore>(folder.path());
    engine::PlayerPrefs::Use(preferences.get());
    MakeWorld();
}

void GameFixture::MakeWorld() {
    world = std::make_unique<engine::World>();
    clock = &world->UseManualClock();
    world->systemInfo().dataFolder = folder.path();
}

GameFixture::~GameFixture() {
    // The world goes while PlayerPrefs still has its store, and PlayerPrefs lets go before the
    // store member is destroyed.
    world.reset();
    engine::PlayerPrefs::Use(nullptr);
    engine::StaticState::ResetAll();
}

void GameFixture::RunFrames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        clock->Advance(seconds);
        world->Step();
    }
}

void GameFixture::Restart() {
    world->Quit();
    engine::PlayerPrefs::Save();
    world.reset();
    engine::StaticState::ResetAll();
    ReopenPreferences();
    MakeWorld();
}

void GameFixture::ReopenPreferences() {
    engine::PlayerPrefs::Use(nullptr);
    // Closes the old store first; plain assignment would open the new one on the same folder while
    // the old was still open.
    preferences.reset();
    preferences = std::make_unique<engine::PreferenceStore>(folder.path());
    engine::PlayerPrefs::Use(preferences.get());
}

}  // namespace testing_support
