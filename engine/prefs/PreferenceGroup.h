#pragma once

#include "engine/prefs/PlayerPrefs.h"

namespace engine {

// The preference changes made while it lives commit as one journal record,
// and a save asked for meanwhile runs when it ends (PreferenceStore::BeginGroup).
class PreferenceGroup {
public:
    PreferenceGroup() { PlayerPrefs::BeginGroup(); }
    ~PreferenceGroup() { PlayerPrefs::EndGroup(); }
    PreferenceGroup(const PreferenceGroup&) = delete;
    PreferenceGroup& operator=(const PreferenceGroup&) = delete;
};

}  // namespace engine
