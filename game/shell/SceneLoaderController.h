#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/DontDestroyMonoSingleton.h"
#include "game/shell/LevelType.h"

namespace wordgame {

// Moves the app between "menu" and "main" behind a full-screen overlay. The
// first loader of the process keeps itself, loads the menu and settles which
// level set this installation plays.
class SceneLoaderController : public Project::Utils::DontDestroyMonoSingleton<SceneLoaderController> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static wordgame::LevelType LevelType() { return levelType_; }

    void LoadMenu();
    void LoadLevel();

    // The loading routine: overlay opaque, load, fade out, hold, clear.
    engine::Routine LoadScene(std::string sceneName);

    void reflect(engine::FieldVisitor& v) override;
    static void ResetStatics();

protected:
    void Awake() override;

private:
    static void SettleLevelType();
    // Sets aside stored progress that belongs to main words the chosen set no longer has there.
    static void ReconcileProgress();
    void SetOverlayOpacity(float alpha);

    static inline wordgame::LevelType levelType_ = wordgame::LevelType::Ios;
    static inline bool isInit = false;
};

}  // namespace wordgame
