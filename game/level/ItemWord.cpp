/*
 * Builds a cell's letter slots from its word and answers for them as a group; whether the cell is
 * open is worked out from the slots when asked.
 */
#include "game/level/ItemWord.h"

#include "engine/core/GameObject.h"
#include "text/Utf8.h"
#include "game/level/ScrollController.h"

namespace wordgame {

void ItemWord::Word(const std::string& value) {
    // A second call would otherwise append another set of letters to the first.
    if (!word.empty()) return;
    word = value;
    gameObject().SetName(value);
    if (!prefabLetter) return;
    for (const std::string& character : text::Utf8::Characters(value)) {
        ItemLetter& letter = Instantiate(*prefabLetter, gameObject());
        letter.Letter(character);
        letter.gameObject().SetActive(true);
        letter.gameObject().SetName(value + ":" + character);
        Letters.push_back(&letter);
    }
}

// A cell without letters, such as a filler, counts as open.
bool ItemWord::IsOpen() const {
    for (const auto& letter : Letters)
        if (letter && !letter->IsOpen()) return false;
    return true;
}

void ItemWord::Open() {
    for (auto& letter : Letters)
        if (letter) letter->OpenLetter();
}

// Brings the page that holds this cell into view, using the number set when the grid was built.
void ItemWord::ScrollToWord() {
    if (scroll) scroll->CurrentPage(Page);
}

void ItemWord::reflect(engine::FieldVisitor& v) {
    v.Field("prefabLetter", prefabLetter);
    v.Field("scroll", scroll);
    v.Field("Letters", Letters);
    v.Field("Page", Page);
    v.Field("word", word);
}

}  // namespace wordgame
