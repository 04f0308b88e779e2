/*
 * Handles a tap on a letter box: opens it, takes one tip, records the letter under "help" and,
 * once the row has no box tagged "A" left, sets main::searchWord to the row's name and calls
 * functions::isWord.
 */
#include "game/classic/clickA.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/classic/ClassicBoard.h"
#include "game/level/functions.h"
#include "game/state/main.h"
#include "game/state/words.h"

namespace wordgame {

void clickA::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &clickA::click);
}

void clickA::click() {
    engine::GameObject& box = gameObject();
    std::string name = box.name();
    ClassicBoard::OpenBox(box);
    words::removeLetter(name);
    main::setHelp(main::help - 1);
    main::add("help", name);
    main::save("help");
    // OpenBox has already retagged this box, so it no longer counts as closed. Passing this check
    // also proves that the parent used below exists.
    if (!WordComplete()) return;
    main::searchWord = box.parent()->name();
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        if (auto* actions = canvas->GetComponent<functions>()) actions->isWord();
}

bool clickA::WordComplete() const {
    engine::GameObject* row = gameObject().parent();
    if (!row) return false;
    for (size_t i = 0; i < row->childCount(); ++i)
        if (row->GetChild(i).CompareTag("A")) return false;
    return true;
}

}  // namespace wordgame
