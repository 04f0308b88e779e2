/*
 * Changes the scene objects of the classic board: opens letter boxes, marks whole rows as found
 * and colours the page buttons. OpenBox also drops the box's tag, which is how clickA tells open
 * letters from closed ones. MarkFound applies OpenBox to each box of a row and keeps the
 * registries in words in step.
 */
#include "game/classic/ClassicBoard.h"

#include <charconv>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/ClassicColors.h"
#include "game/classic/clickSwitch.h"
#include "game/state/words.h"

namespace wordgame {
namespace {

constexpr size_t kPagePrefixLength = 5;  // "panel"

engine::Text* FirstChildLabel(const engine::GameObject& object) {
    return object.childCount() > 0 ? object.GetChild(0).GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void ClassicBoard::OpenBox(engine::GameObject& box) {
    // Deferred: the box's own button may be the one reporting this click.
    engine::Object::Destroy(box.GetComponent<engine::Image>());
    engine::Object::Destroy(box.GetComponent<engine::Button>());
    if (box.childCount() > 0) box.GetChild(0).SetActive(true);
    box.SetTag("Untagged");
}

void ClassicBoard::MarkFound(engine::GameObject& row) {
    // Erased before the rename, because the row's old name is the key.
    if (words::allWords) words::allWords->erase(row.name());
    row.SetName("XXXXX");
    for (size_t i = 0; i < row.childCount(); ++i) {
        engine::GameObject& box = row.GetChild(i);
        if (engine::Text* label = FirstChildLabel(box)) {
            label->color = ClassicColors::kFoundWord;
            label->fontStyle = engine::FontStyle::Bold;
        }
        OpenBox(box);
        words::removeLetter(box.name());
    }
}

std::optional<int32_t> ClassicBoard::PageNumber(const engine::GameObject& page) {
    const std::string& name = page.name();
    if (name.size() <= kPagePrefixLength) return std::nullopt;
    int32_t number = 0;
    // The five-character prefix is skipped and the rest must parse to its very end: "panel12"
    // gives 12, while "panel" and "panel1x" give none.
    const char* first = name.data() + kPagePrefixLength;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end != last) return std::nullopt;
    return number;
}

void ClassicBoard::ColourSwitches(int32_t shown, engine::Color on) {
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("switch")) {
        auto* button = object->GetComponent<clickSwitch>();
        auto* image = object->GetComponent<engine::Image>();
        // If no button has the id `shown`, all of them turn grey.
        if (button && image) image->color = button->id == shown ? on : ClassicColors::kGrey;
    }
}

}  // namespace wordgame
