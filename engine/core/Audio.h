#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Short sound effects, played by name. The app installs an output (the
// window's audio device); without one, as headless and in tests, playing
// does nothing. Main thread only.
class Audio {
public:
    using Output = std::function<void(std::string_view effect)>;

    static void Play(std::string_view effect);
    // Returns the previous output, so a scope can put it back.
    static Output SetOutput(Output output);
};

}  // namespace engine
