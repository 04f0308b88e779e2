#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// A fresh process state for game tests: statics reset, a preference store in a
// temporary folder, a world on a manual clock, and the log captured.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Steps frames of `seconds` each.
    void RunFrames(int count, double seconds = 1.0 / 60);
    // Closes and reopens the preference store, as a restart of the app would.
    void ReopenPreferences();
    // Quits, saves and starts a fresh world and process state on the same folder.
    void Restart();

    LogCapture log;
    TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<engine::World> world;
    engine::ManualClock* clock = nullptr;

private:
    void MakeWorld();
};

}  // namespace testing_support
