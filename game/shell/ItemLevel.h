#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wordgame {

// One level button of the menu: its number and how much of it is found.
class ItemLevel : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressSlider;
    engine::Ref<engine::GameObject> progressState;
    engine::Ref<engine::GameObject> readyState;
    engine::Ref<engine::Button> button;

    int32_t level() const { return level_; }
    void Level(int32_t value);
    // The share of the level's words found, 0 to 1.
    void Progress(float value);
    // Makes this a filler of the last page.
    void Empty();
    void Click();

    // "33,3 %": the share in percent, one decimal at most, ties to even, in the
    // device's number format.
    static std::string PercentText(float share);
    // The share in percent to one decimal, ties to even, with the device's decimal separator.
    static std::string PercentNumber(float share);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    int32_t level_ = 0;
};

}  // namespace wordgame
