#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace wordgame {

// Asks the player once, from the fourth counted run of the app, to rate it.
// A run counts when the remote settings first arrive with "ReviewInGame"
// false, so this lives for the whole process from before they can arrive.
class rateActive : public engine::Component {
public:
    // The prompt check has run in this process.
    static inline bool start = false;
    // The site asked before the prompt shows, set when the game starts.
    static inline std::string deploymentTestSite;

    engine::Ref<engine::GameObject> _rate;

    void UpdateRemoteSettings();
    engine::Routine isInternet();

    static void ResetStatics();
    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace wordgame
