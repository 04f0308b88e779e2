#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wordgame {

// A main-word letter button of the classic level: adds its letter to the
// composed word and stays used until the letters are released.
class clickWord : public engine::Component {
public:
    engine::Ref<engine::Text> t;  // the composed-word label

    void click();
    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> textButton;
    engine::Ref<engine::Image> imgButton;
};

}  // namespace wordgame
