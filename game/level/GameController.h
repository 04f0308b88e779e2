#pragma once

#include <array>
#include <stack>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/BtnNextLevelController.h"
#include "game/level/BtnTipController.h"

namespace wordgame {

class ItemMainLetter;

// Runs the level scene once it is built: restores the level's progress onto
// the fresh grid, keeps the labels and tip button current, returns to the
// menu on the back key and flushes the store when the app pauses.
class GameController : public engine::Component {
public:
    static inline std::stack<engine::Ref<ItemMainLetter>> PressedMainLetters;

    engine::Ref<BtnTipController> btnTip;
    engine::Ref<BtnNextLevelController> btnNextLevel;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> openWords;
    engine::Ref<engine::Text> maxWords;
    engine::Ref<engine::Button> btnShowVideo;
    engine::Ref<engine::GameObject> header;

    void OnChangeHelp(int32_t count);
    void OnChangeToHelp(int32_t count);
    void OnChangeOpenWords(int32_t count);
    void ShowRewardedVideo();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static void RestoreTipLetters();
    static void RestoreFoundWords();

    // The game state's change events, heard while enabled.
    std::array<engine::Connection, 3> stateChanges_;
};

}  // namespace wordgame
