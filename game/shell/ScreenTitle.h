#pragma once

#include <string>

#include "engine/core/Component.h"

namespace wordgame {

// Names the screen in the window's title when it starts: its `screen`, or
// the level being played, as the level scenes read it ("Уровень 5 — Слова").
class ScreenTitle : public engine::Component {
public:
    std::string screen;
    bool namesLevel = false;

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace wordgame
