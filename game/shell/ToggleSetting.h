#pragma once

#include <string>

#include "game/state/PrefKey.h"

namespace wordgame {

// A yes-or-no setting the player turns in a popup: its key, its value while
// never set, and the caption that says its state, declared once for every
// popup that offers it.
class ToggleSetting {
public:
    constexpr ToggleSetting(const PrefKey<bool>& key, bool absent, const char* name, const char* on, const char* off)
        : key_(key), absent_(absent), name_(name), on_(on), off_(off) {}

    bool Value() const { return key_.GetOr(absent_); }
    void Toggle() const { key_.Set(!Value()); }
    std::string Caption() const { return std::string(name_) + ": " + (Value() ? on_ : off_); }

    static const ToggleSetting sound;
    static const ToggleSetting explainWords;
    static const ToggleSetting reducedMotion;

private:
    const PrefKey<bool>& key_;
    bool absent_;
    const char* name_;
    const char* on_;
    const char* off_;
};

}  // namespace wordgame
