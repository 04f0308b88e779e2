#pragma once

namespace wordgame {

// The "menu" scene authored in code: the scene loader with its loading
// overlay, and the level menu with one button per level of the larger set.
class MenuScene {
public:
    static constexpr const char* kName = "menu";
    static constexpr int kBuildIndex = 0;

    static void Register();
    static void Build();
    // The loader with its overlay; the first menu of a run creates it, later ones destroy their copy.
    static void BuildSceneLoader();
};

}  // namespace wordgame
