#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/ItemLetter.h"

namespace wordgame {

class ScrollController;

// A word cell of the grid: one letter cell per character of its target word.
// A filler cell has no word. Its object is named after the word, "XXXXX" once found.
class ItemWord : public engine::Component {
public:
    engine::Ref<ItemLetter> prefabLetter;
    engine::Ref<ScrollController> scroll;
    std::vector<engine::Ref<ItemLetter>> Letters;
    int32_t Page = 0;

    const std::string& Word() const { return word; }
    // Only the first word given is kept.
    void Word(const std::string& value);
    bool IsOpen() const;
    void Open();
    void ScrollToWord();

    void reflect(engine::FieldVisitor& v) override;

private:
    std::string word;
};

}  // namespace wordgame
