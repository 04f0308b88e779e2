#include "game/level/functions.h"

#include "engine/core/Utf8.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/GameController.h"
#include "game/level/GameSound.h"
#include "game/level/ItemMainLetter.h"
#include "game/level/ItemWord.h"
#include "game/level/PopupLevelCompleteView.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"
#include "game/state/words.h"

namespace wordgame {
namespace {

using engine::PlayerPrefs;

void DropLastCharacter(std::string& text) {
    auto characters = engine::Utf8Characters(text);
    text.resize(text.size() - characters.back().size());
}

}  // namespace

void functions::ResetWord() {
    main::searchWord.clear();
    for (ItemMainLetter* letter : FindObjectsOfType<ItemMainLetter>(true)) letter->Reset();
}

void functions::Backspace() {
    if (main::searchWord.empty()) return;
    DropLastCharacter(main::searchWord);
    auto& pressed = GameController::PressedMainLetters;
    if (pressed.empty()) return;
    engine::Ref<ItemMainLetter> top = pressed.top();
    pressed.pop();
    if (top) top->Reset();
}

void functions::IsWord() {
    if (ItemWord* cell = words::SearchWord(main::searchWord)) {
        std::string found = main::searchWord;
        cell->Open();
        cell->gameObject().SetName("XXXXX");
        words::AllWords->erase(found);
        main::add("words", found);
        main::save("words");
        main::setToHelp(main::getToHelp() + 1);
        main::OpenWordsIncrease();
        cell->ScrollToWord();
        if (words::AllWords->empty()) {
            GameSound::Play("completed");
            if (auto* completed = FindObjectOfType<PopupLevelCompleteView>(true)) completed->Show(main::getOpenWords());
        } else {
            GameSound::Play("found");
        }
    } else if (!main::searchWord.empty()) {
        GameSound::Play("refused");
    }
    ResetWord();
}

void functions::levelUp() {
    if (main::level == main::maxLevel) {
        SceneLoaderController::Instance()->LoadMenu();
        return;
    }
    PrefKeys::level.Set(PrefKeys::level.Get() + 1);
    SceneLoaderController::Instance()->LoadLevel();
}

void functions::toMenu() {
    main::panels.reset();
    SceneLoaderController::Instance()->LoadMenu();
}

void functions::clear() { PlayerPrefs::DeleteAll(); }

}  // namespace wordgame
