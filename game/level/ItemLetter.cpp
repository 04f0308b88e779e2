/*
 * The slot's state is kept in which of its objects are active, not in a separate field.
 * OpenedState decides: once it is active, ShowTip and HideTip do nothing, so tip mode cannot close
 * an opened letter. Click spends a tip, records it for the next start of the level and, when it
 * fills the last gap, passes the word on as found.
 */
#include "game/level/ItemLetter.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/level/GameSound.h"
#include "game/level/ItemWord.h"
#include "game/level/TipMode.h"
#include "game/level/functions.h"
#include "game/state/main.h"
#include "text/Utf8.h"

namespace wordgame {

// The field keeps the given case for comparing and saving, while the label shows upper case.
void ItemLetter::Letter(const std::string& value) {
    letter = value;
    if (LetterText) LetterText->text = text::Utf8::ToUpper(value);
}

bool ItemLetter::IsOpen() const { return Shown(OpenedState); }

void ItemLetter::OpenLetter() {
    SetShown(ClosedState, false);
    SetShown(TipState, false);
    SetShown(OpenedState, true);
}

void ItemLetter::OpenByTip() {
    OpenLetter();
    // TippedMark is not touched by OpenLetter, so opening the whole word later leaves the mark
    // visible.
    SetShown(TippedMark, true);
}

void ItemLetter::ShowTip() {
    if (IsOpen()) return;
    SetShown(ClosedState, false);
    SetShown(TipState, true);
}

void ItemLetter::HideTip() {
    if (IsOpen()) return;
    SetShown(ClosedState, true);
    SetShown(TipState, false);
}

void ItemLetter::ToggleTip() {
    if (Shown(TipState)) {
        HideTip();
    } else {
        ShowTip();
    }
}

// The letter is opened first, so the check for a completed word at the end already counts it.
void ItemLetter::Click() {
    OpenByTip();
    GameSound::Play("tip");
    engine::GameObject* cell = gameObject().parent();
    std::string cellWord = cell ? cell->name() : "";
    // The record has the form "кот:о", which GameController splits at the colon when it restores
    // tips. The word comes from the cell object's name, so it must be read before the cell is
    // renamed as found.
    main::add("help", cellWord + ":" + letter);
    main::save("help");
    main::setHelp(main::getHelp() - 1);
    engine::PlayerPrefs::Save();
    // The toggle ends tip mode here, since the button can be pressed just while letters are
    // offered.
    if (main::getHelp() == 0) TipMode::ToggleAll();
    if (itemWord && itemWord->IsOpen()) {
        // Completed by tips: it counts as found, exactly as if composed.
        main::searchWord = cellWord;
        if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
            if (auto* actions = canvas->GetComponent<functions>()) actions->IsWord();
    }
}

// The tip button lies inside TipState, so it can be pressed only while the letter is offered.
void ItemLetter::Awake() {
    if (!TipState) return;
    // The true argument includes inactive children, so the button is found even while TipState is
    // hidden.
    if (auto* tipButton = TipState->GetComponentInChildren<engine::Button>(true))
        tipButton->onClick.Add(this, &ItemLetter::Click);
}

// The link is taken from the parent, so a slot must be placed directly under its word cell.
void ItemLetter::OnEnable() {
    engine::GameObject* parent = gameObject().parent();
    itemWord = parent ? parent->GetComponent<ItemWord>() : nullptr;
}

bool ItemLetter::Shown(const engine::Ref<engine::GameObject>& state) { return state && state->activeSelf(); }

void ItemLetter::SetShown(const engine::Ref<engine::GameObject>& state, bool shown) {
    if (state) state->SetActive(shown);
}

void ItemLetter::reflect(engine::FieldVisitor& v) {
    v.Field("itemWord", itemWord);
    v.Field("ClosedState", ClosedState);
    v.Field("OpenedState", OpenedState);
    v.Field("LetterText", LetterText);
    v.Field("TipState", TipState);
    v.Field("TippedMark", TippedMark);
    v.Field("letter", letter);
}

}  // namespace wordgame
