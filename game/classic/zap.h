#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/words.h"

namespace wordgame {

// Builds the classic level from its templates once, when it first starts: the
// main-word letter buttons, a word row of letter boxes per target word, pages
// of 20 rows in four groups of 5 and a page-switch button per page; then
// enables the `game` controller on the same object.
class zap : public engine::Component {
public:
    static constexpr int kWordsPerPage = 20;
    static constexpr int kWordsPerGroup = 5;

    engine::Ref<engine::GameObject> A;             // letter box template
    engine::Ref<engine::GameObject> word;          // word row template
    engine::Ref<engine::GameObject> panel;         // page template, hidden, with four groups
    engine::Ref<words> w;                          // the level set
    engine::Ref<engine::GameObject> mainWord;      // its first child is the letter button template
    engine::Ref<engine::GameObject> switchButton;  // page 0's switch, template of the others

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void BuildMainWord(const std::string& mainWordText);
    engine::GameObject* NewPage(int number);
    void NewSwitchButton(int number);
    void BuildRows(const std::vector<std::string>& targets);
    void BuildRow(const std::string& target, engine::GameObject& group);
};

}  // namespace wordgame
