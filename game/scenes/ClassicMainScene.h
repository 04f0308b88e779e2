#pragma once

namespace wordgame {

// The classic level scene "main" authored in code: the found-words count and
// tip button, pages of word rows with their switch buttons, the composed word
// and the main-word letters, check and reset, next level and the video, and
// the get-more-tips panel.
class ClassicMainScene {
public:
    static constexpr const char* kName = "main";
    static constexpr int kBuildIndex = 1;

    static void Register();
    static void Build();
};

}  // namespace wordgame
