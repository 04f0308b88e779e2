/*
 * Pressing a letter adds it to the composed word and locks its button; Reset unlocks it again. The
 * composed word is shared as main::searchWord, and the pressed buttons as a stack in
 * GameController, with the latest on top.
 */
#include "game/level/ItemMainLetter.h"

#include "game/level/GameController.h"
#include "game/state/main.h"
#include "text/Utf8.h"

namespace wordgame {

// Each copy of the template wires its own button.
void ItemMainLetter::Awake() {
    if (button) button->onClick.Add(this, &ItemMainLetter::Click);
}

void ItemMainLetter::Letter(const std::string& value) {
    letter = value;
    if (letterText) letterText->text = text::Utf8::ToUpper(value);
}

void ItemMainLetter::Click() {
    if (MainWordText) MainWordText->text.Edit() += text::Utf8::ToUpper(letter);
    // The search word takes the letter as stored, not the upper-case form on screen, so it can
    // match the targets.
    main::searchWord += letter;
    if (button) button->interactable = false;
    GameController::PressedMainLetters.push(this);
}

void ItemMainLetter::Reset() {
    if (!button || button->interactable) return;
    button->interactable = true;
    // The text is rebuilt from main::searchWord, so the caller must shorten or clear that before
    // calling Reset.
    if (MainWordText) MainWordText->text = text::Utf8::ToUpper(main::searchWord);
}

void ItemMainLetter::reflect(engine::FieldVisitor& v) {
    v.Field("letterText", letterText);
    v.Field("MainWordText", MainWordText);
    v.Field("button", button);
    v.Field("letter", letter);
}

}  // namespace wordgame
