#pragma once

namespace wordgame {

// The classic level menu "menu" authored in code: the scene loader, a title,
// and pages of 24 level buttons that turn with a swipe.
class ClassicMenuScene {
public:
    static constexpr const char* kName = "menu";
    static constexpr int kBuildIndex = 0;

    static void Register();
    static void Build();
};

}  // namespace wordgame
