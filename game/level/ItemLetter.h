#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace wordgame {

class ItemWord;

// One letter slot of a word cell: closed, offered for a tip, or opened.
class ItemLetter : public engine::Component {
public:
    engine::Ref<ItemWord> itemWord;
    engine::Ref<engine::GameObject> ClosedState;
    engine::Ref<engine::GameObject> OpenedState;
    engine::Ref<engine::Text> LetterText;
    engine::Ref<engine::GameObject> TipState;
    engine::Ref<engine::GameObject> TippedMark;  // inside OpenedState: the look of a letter a tip opened

    const std::string& Letter() const { return letter; }
    void Letter(const std::string& value);
    bool IsOpen() const;

    void OpenLetter();
    // Opens it with the look of a letter opened by a tip, which it keeps once its word is found.
    void OpenByTip();
    void ShowTip();
    void HideTip();
    void ToggleTip();
    // Uses a tip on this letter; bound to the button inside TipState.
    void Click();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static bool Shown(const engine::Ref<engine::GameObject>& state);
    static void SetShown(const engine::Ref<engine::GameObject>& state, bool shown);

    std::string letter;
};

}  // namespace wordgame
