/*
 * Appends the tapped button's letter to the composed-word label and copies the whole word to
 * main::searchWord.
 */
#include "game/classic/clickWord.h"

#include "engine/core/GameObject.h"
#include "game/classic/ClassicColors.h"
#include "game/state/main.h"

namespace wordgame {

void clickWord::Start() {
    button = GetComponent<engine::Button>();
    imgButton = GetComponent<engine::Image>();
    if (gameObject().childCount() > 0) textButton = gameObject().GetChild(0).GetComponent<engine::Text>();
    if (button) button->onClick.Add(this, &clickWord::click);
}

void clickWord::click() {
    // Without either label nothing is added and the button stays usable.
    if (!t || !textButton) return;
    t->text.Edit() += textButton->text.get();
    main::searchWord = t->text;
    // Disabling the button keeps it from adding its letter twice.
    if (button) button->SetEnabled(false);
    if (imgButton) imgButton->color = ClassicColors::kGrey;
}

void clickWord::reflect(engine::FieldVisitor& v) { v.Field("t", t); }

}  // namespace wordgame
