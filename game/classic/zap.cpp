/*
 * Start checks the level record and the templates, then builds the scene by copying: the letter
 * buttons first, then page 0, then the rows, with further pages and switches added as pages fill
 * up. Rows and letter boxes are entered in the static registries of words, and pages in
 * main::panels, so all of these are emptied before building begins. BuildRows continues on the
 * last page in main::panels, so page 0 must exist before it runs.
 */
#include "game/classic/zap.h"

#include "engine/core/Log.h"
#include "text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/classic/ClassicColors.h"
#include "game/classic/clickSwitch.h"
#include "game/classic/game.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"

namespace wordgame {
namespace {

// The local scale is set to 1 after parenting, so a copy is sized by its parent whatever scale the
// template had.
engine::GameObject& Copy(const engine::GameObject& original, engine::GameObject* parent) {
    engine::GameObject& copy = engine::Object::Instantiate(original, parent);
    if (auto* rect = copy.GetComponent<engine::RectTransform>()) rect->localScale = {1, 1};
    return copy;
}

void ShowInFirstChild(engine::GameObject& object, const std::string& text) {
    if (object.childCount() == 0) return;
    if (auto* label = object.GetChild(0).GetComponent<engine::Text>()) label->text = text;
}

}  // namespace

void zap::Start() {
    main::level = PrefKeys::level.GetOr(0);
    main::panels.reset();
    words::allWords.reset();
    words::letters.reset();

    // The type is qualified because the member word hides it inside this class. Both a null record
    // and a missing template lead back to the menu, but the error is logged here just for the
    // template. mainWord and switchButton are optional and are tested where they are used.
    wordgame::word* record = words::Playable(w.get(), main::level);
    if (!record || !panel || !word || !A) {
        if (record) engine::Log::Error("Classic level scene lacks a template");
        SceneLoaderController::Instance()->LoadMenu();
        return;
    }
    record->_word = text::Utf8::ToLower(record->_word);
    LevelProgress::Claim(main::level, record->_word);
    BuildMainWord(record->_word);

    engine::GameObject* first = NewPage(0);
    first->SetActive(true);
    main::currentPage = first;
    record->strToList();
    BuildRows(record->_words);

    if (auto* controller = GetComponent<game>()) controller->SetEnabled(true);
    if (main::panels->size() == 1 && switchButton) switchButton->SetActive(false);
    // Levels are numbered from 0, so a set of 100 gives 99.
    main::maxLevel = int32_t(w->Words.size()) - 1;
    words::StoreWordCount(main::level, int32_t(record->_words.size()));
}

void zap::BuildMainWord(const std::string& mainWordText) {
    if (!mainWord || mainWord->childCount() == 0) return;
    engine::GameObject& button = mainWord->GetChild(0);
    bool firstLetter = true;
    // The template button itself takes the first letter, so a word of 5 letters needs 4 copies. A
    // copy brings along the first letter's text, which is then overwritten.
    for (const std::string& character : text::Utf8::Characters(mainWordText)) {
        engine::GameObject& letter = firstLetter ? button : Copy(button, mainWord.get());
        firstLetter = false;
        ShowInFirstChild(letter, character);
    }
}

// Pages go beside the template; they keep its hidden state.
engine::GameObject* zap::NewPage(int number) {
    engine::GameObject& page = Copy(*panel, panel->parent());
    page.SetName("panel" + std::to_string(number));
    main::AddPanel(page);
    return &page;
}

// Runs for page 1 onwards, because switchButton itself serves page 0.
void zap::NewSwitchButton(int number) {
    if (!switchButton) return;
    engine::GameObject& button = Copy(*switchButton, switchButton->parent());
    if (auto* target = button.GetComponent<clickSwitch>()) target->id = number;
    if (auto* image = button.GetComponent<engine::Image>()) image->color = ClassicColors::kGrey;
}

void zap::BuildRows(const std::vector<std::string>& targets) {
    engine::GameObject* page = main::panels->back().get();
    size_t groupIndex = 0;
    // With 45 targets, rows 0 to 4 go to group 0 and rows 15 to 19 to group 3; row 20 starts page
    // 1 at group 0 again, and row 40 starts page 2.
    for (size_t i = 0; i < targets.size(); ++i) {
        // A page template without groups takes its rows itself.
        engine::GameObject& group = groupIndex < page->childCount() ? page->GetChild(groupIndex) : *page;
        BuildRow(targets[i], group);
        size_t placed = i + 1;
        // Leaving before the page test means that exactly 20 targets stay on one page, with no
        // empty second page or switch.
        if (placed == targets.size()) break;
        if (placed % kWordsPerPage == 0) {
            int number = int(placed / kWordsPerPage);
            page = NewPage(number);
            NewSwitchButton(number);
            groupIndex = 0;
        } else if (placed % kWordsPerGroup == 0) {
            ++groupIndex;
        }
    }
}

void zap::BuildRow(const std::string& target, engine::GameObject& group) {
    engine::GameObject& row = Copy(*word, &group);
    row.SetName(target);
    words::addWord(target, row);
    for (const std::string& character : text::Utf8::Characters(target)) {
        engine::GameObject& box = Copy(*A, &row);
        // The name joins word and letter, as in "кот:о"; a letter that occurs twice in the word
        // gives two boxes the same name.
        box.SetName(target + ":" + character);
        ShowInFirstChild(box, character);
        words::addLetter(box.name(), box);
    }
}

void zap::reflect(engine::FieldVisitor& v) {
    v.Field("A", A);
    v.Field("word", word);
    v.Field("panel", panel);
    v.Field("w", w);
    v.Field("mainWord", mainWord);
    v.Field("switchButton", switchButton);
}

}  // namespace wordgame
