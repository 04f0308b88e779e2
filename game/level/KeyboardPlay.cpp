/*
 * Plays the level from the keyboard through the on-screen buttons. Update passes each typed
 * character to ButtonFor and presses the button it returns, or reports a Russian letter that has
 * none free. The editing keys then go to the bound actions, so a letter arriving in the same frame
 * as Return is pressed before the word is checked.
 */
#include "game/level/KeyboardPlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "text/RussianLetters.h"
#include "text/Utf8.h"
#include "game/level/ItemMainLetter.h"
#include "game/level/RussianLayout.h"
#include "game/level/WordFeedback.h"
#include "game/shell/PopupKeys.h"

namespace wordgame {
namespace {

bool IsRussianLetter(const std::string& typed) {
    // The Latin key is mapped first, so "q" is judged as й; text that cannot be decoded counts as
    // no letter.
    auto decoded = text::Utf8::Decode(RussianLayout::Cyrillic(typed));
    return decoded && text::RussianLetters::IsFoldedWord(text::RussianLetters::Fold(*decoded));
}

}  // namespace

ItemMainLetter* KeyboardPlay::ButtonFor(const std::string& typed) {
    std::string letter = text::Utf8::ToLower(RussianLayout::Cyrillic(typed));
    if (letter == "ё") letter = "е";
    auto buttons = FindObjectsOfType<ItemMainLetter>();
    // Sibling order settles duplicates: with the same letter at places 1 and 4, place 1 is
    // pressed, then 4 once 1 is no longer interactable.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) {
        return a->gameObject().GetSiblingIndex() < b->gameObject().GetSiblingIndex();
    });
    for (ItemMainLetter* button : buttons) {
        // ё is folded on the button as well as in the typed letter, so either spelling matches the
        // other.
        std::string own = button->Letter() == "ё" ? "е" : button->Letter();
        if (own == letter && button->button && button->button->IsInteractable()) return button;
    }
    return nullptr;
}

bool KeyboardPlay::AnyKeyTyped() {
    using engine::Input;
    using engine::KeyCode;
    return !Input::inputString().empty() || Input::GetKeyDown(KeyCode::Backspace) ||
           Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Return);
}

void KeyboardPlay::Update() {
    if (!AnyKeyTyped() || Project::UI::PopupKeys::HoldKeys()) return;
    for (const std::string& typed : text::Utf8::Characters(engine::Input::inputString())) {
        if (ItemMainLetter* target = ButtonFor(typed))
            target->button->Press();
        else if (IsRussianLetter(typed))
            WordFeedback::RefuseLetter();  // not in the word, or all its buttons already used
    }
    // Letters are pressed even with no actions bound; only the editing keys need them.
    if (!actions) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) actions->Backspace();
    if (engine::Input::GetKeyDown(engine::KeyCode::Delete)) actions->ResetWord();
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) actions->IsWord();
}

void KeyboardPlay::reflect(engine::FieldVisitor& v) { v.Field("actions", actions); }

}  // namespace wordgame
