/*
 * Start picks the level set, checks the level and builds the scene from prefabs, registering the
 * word cells in words::AllWords. GameController is enabled at the end because its Start looks
 * cells up in that registry to restore progress. If the level is not playable, Start leaves for
 * the menu before anything is built or enabled.
 */
#include "game/level/Filling.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/shell/ScreenShape.h"
#include "text/Utf8.h"
#include "engine/ui/LayoutElement.h"
#include "game/level/ExtraWords.h"
#include "game/level/GameController.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"

namespace wordgame {

float Filling::CellWidthFor(size_t letters) {
    // A word of 9 letters gets 72 * 9 - 8 = 640; one of 8 gets -1, which leaves the prefab's own
    // width in place.
    return letters > kLongWordLetters ? 72.f * float(letters) - 8.f : -1.f;
}

bool Filling::IsTooWideScreen() { return wordgame::IsTooWideScreen(); }

// The return type is qualified because the member words hides the class of that name. Before "::",
// as in words::AllWords, the class is still found, since lookup there ignores data members.
wordgame::words* Filling::ChosenSet() const {
    return (SceneLoaderController::LevelType() == LevelType::Ios ? words : wordsAndroid).get();
}

void Filling::Start() {
    if (softMask) softMask->SetEnabled(IsTooWideScreen());
    wordgame::words* set = ChosenSet();
    // The registry is static and outlives the scene, so cells of the previous level must be
    // removed before new ones are added.
    words::AllWords.reset();
    main::level = PrefKeys::level.GetOr(0);

    // A broken or missing level must not start: back to the menu with the reason logged.
    word* playable = words::Playable(set, main::level);
    if (!playable) {
        SceneLoaderController::Instance()->LoadMenu();
        return;
    }

    word& record = *playable;
    // Lower case is set first, so the claim and the letter buttons work from the same spelling.
    record._word = text::Utf8::ToLower(record._word);
    LevelProgress::Claim(main::level, record._word);
    BuildMainWord(record._word);
    ExtraWords::Load(main::level, record.ExtraWords());
    record.strToList();
    int count = BuildWordCells(record._words);
    main::maxLevel = int32_t(set->Words.size()) - 1;
    words::StoreWordCount(main::level, count);
    if (auto* controller = GetComponent<GameController>()) controller->SetEnabled(true);
}

void Filling::BuildMainWord(const std::string& mainWord) {
    if (!ItemMainLetter || !MainWordContent) return;
    for (const std::string& character : text::Utf8::Characters(mainWord)) {
        wordgame::ItemMainLetter& button = Instantiate(*ItemMainLetter, MainWordContent->gameObject());
        button.Letter(character);
        button.gameObject().SetActive(true);
    }
}

int Filling::BuildWordCells(const std::vector<std::string>& targets) {
    int count = int(targets.size());
    // The count is returned even when no cells can be built, so the stored word count still
    // matches the level.
    if (!ItemWordPrefab || !Content) return count;
    engine::GameObject& grid = Content->gameObject();
    for (int i = 0; i < count; ++i) {
        ItemWord& cell = Instantiate(*ItemWordPrefab, grid);
        cell.Word(targets[size_t(i)]);
        cell.gameObject().SetActive(true);
        // Integer division puts cells 0 to 19 on page 0 and cell 20 on page 1.
        cell.Page = i / kCellsPerPage;
        words::AddWord(cell.Word(), cell);
        float width = CellWidthFor(text::Utf8::Length(cell.Word()));
        if (width > 0)
            if (auto* layout = cell.GetComponent<engine::LayoutElement>()) layout->preferredWidth = width;
    }
    int pages = int(std::ceil(float(count) / float(kCellsPerPage)));
    if (PaginatorsController) PaginatorsController->Count(pages);
    // Fillers complete the last page: 45 words need 3 pages, so 15 fillers follow. They get no
    // word and are not registered, so searches do not meet them. With no words there are no pages
    // and no fillers.
    for (int i = count; i < kCellsPerPage * pages; ++i) Instantiate(*ItemWordPrefab, grid).gameObject().SetActive(true);
    return count;
}

void Filling::reflect(engine::FieldVisitor& v) {
    v.Field("words", words);
    v.Field("wordsAndroid", wordsAndroid);
    v.Field("Content", Content);
    v.Field("ItemWordPrefab", ItemWordPrefab);
    v.Field("PaginatorsController", PaginatorsController);
    v.Field("MainWordContent", MainWordContent);
    v.Field("ItemMainLetter", ItemMainLetter);
    v.Field("softMask", softMask);
}

}  // namespace wordgame
