#pragma once

#include <string>

#include "engine/prefs/PreferenceValue.h"

namespace engine {

// One mutation of the store: what the journal records and what replay applies.
struct PreferenceChange {
    enum class Kind { Set, Delete, DeleteAll };

    Kind kind = Kind::Set;
    std::string key;         // unused by DeleteAll
    PreferenceValue value;   // used by Set only
};

}  // namespace engine
