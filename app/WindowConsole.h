#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/WindowEvent.h"
#include "engine/ui/Text.h"

namespace wordgame {

// The desktop window's developer console: F12 opens a one-line prompt along
// the bottom of the window, typed text goes to it instead of the game, Return
// runs the line as a console command and shows its answer, and F12 or Escape
// closes it. Drawn as UI over every scene, kept across scene loads.
class WindowConsole {
public:
    static constexpr int kSortingOrder = 2000;

    // Runs one line and writes it with its answer to the standard output; returns the answer.
    static std::string RunAndPrint(const std::string& line);

    // True when the console took the event, which then does not reach the game.
    bool Take(const engine::WindowEvent& event);
    bool isOpen() const { return strip_ && strip_->activeSelf(); }

private:
    void SetOpen(bool open);
    void Build();
    void Edit(const engine::WindowEvent& event);
    void ShowLine();

    std::string line_;
    engine::Ref<engine::GameObject> strip_;
    engine::Ref<engine::Text> prompt_;
    engine::Ref<engine::Text> answer_;
};

}  // namespace wordgame
