#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// The classic level menu, built when it is created: pages of 24 level buttons
// with their progress. It also asks for a connectivity check, writes the
// classic version key, and hooks the login once per process.
class menu : public engine::Component {
public:
    static constexpr int32_t kLevelsPerPage = 24;
    static constexpr engine::Vector2 kPagePosition{-5.12f, -24.39f};

    int32_t levelCount = 0;
    // The installation's set is known only once the loader runs, after the
    // scene is authored: an Android installation lists this many instead.
    int32_t levelCountAndroid = 0;
    engine::Ref<engine::GameObject> pageTemp;
    engine::Ref<engine::GameObject> levelButton;

    static inline bool isLinkOnLoginPlayfab = false;

    // Runs on every login success of the process, whichever scene is loaded.
    static void OnLoginPlayFabSuccess(std::string sessionTicket);

    // "0%" unless both counts are stored; one decimal, the device's separator.
    static std::string ProgressText(int32_t level);

    static void ResetStatics() { isLinkOnLoginPlayfab = false; }
    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::GameObject& NewPage(int32_t number);
    void AddLevelButton(int32_t level, engine::GameObject& page);
};

}  // namespace wordgame
