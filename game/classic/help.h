#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wordgame {

// The classic tip button: switches tip mode on the closed letter boxes, shows
// the tip count in a size that fits, and opens the get-more-tips panel when no
// tips are left, whose rating offer goes when rating is off or done.
class help : public engine::Component {
public:
    bool k = true;  // tip mode is off
    std::string activeButton;    // a letter box's sprite in tip mode
    std::string noActiveButton;  // and out of it
    std::string help1;           // the button's sprite with tips
    std::string help2;           // and without
    engine::Ref<engine::GameObject> addHelp;  // the get-more-tips panel; its first child offers rating

    void click();
    // 16 up to 8 tips, 13 up to 99, 10 up to 999, 8 beyond.
    static int FontSizeFor(int32_t tips);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    static void SetTipMode(bool on, const std::string& sprite);
    void HideRatingOfferWhenDone();

    engine::Ref<engine::Image> helpImg;
    engine::Ref<engine::Text> helpText;
};

}  // namespace wordgame
