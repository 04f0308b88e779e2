#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wordgame {

// One letter button of the main word; usable once per composed word.
class ItemMainLetter : public engine::Component {
public:
    engine::Ref<engine::Text> letterText;
    engine::Ref<engine::Text> MainWordText;
    engine::Ref<engine::Button> button;

    const std::string& Letter() const { return letter; }
    void Letter(const std::string& value);
    void Click();
    void Reset();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    std::string letter;
};

}  // namespace wordgame
