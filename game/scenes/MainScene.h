#pragma once

namespace wordgame {

// The level scene "main" authored in code: header, word grid with its pages
// and dots, the main-word row and composed word, the action buttons, the tip
// and next-level buttons, the popups and the templates the level is built from.
class MainScene {
public:
    static constexpr const char* kName = "main";
    static constexpr int kBuildIndex = 1;

    static void Register();
    static void Build();
};

}  // namespace wordgame
