#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/PopupHowToView.h"

namespace wordgame {

// Opens the how-to on F1, and by itself where the game first starts until it
// has been shown once.
class HowToOpener : public engine::Component {
public:
    engine::Ref<PopupHowToView> howTo;
    bool onFirstStart = false;

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace wordgame
