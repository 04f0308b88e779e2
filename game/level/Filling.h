#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "game/level/ItemMainLetter.h"
#include "game/level/ItemWord.h"
#include "game/level/PaginatorsController.h"
#include "game/state/words.h"

namespace wordgame {

// Builds the level scene when it starts: the main-word row, the word cells in
// pages of 20 with fillers, the page dots, the registry; then hands over to
// the level scene controller.
class Filling : public engine::Component {
public:
    static constexpr int kCellsPerPage = 20;
    static constexpr int kLongWordLetters = 8;

    engine::Ref<wordgame::words> words;
    engine::Ref<wordgame::words> wordsAndroid;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<ItemWord> ItemWordPrefab;
    engine::Ref<wordgame::PaginatorsController> PaginatorsController;
    engine::Ref<engine::RectTransform> MainWordContent;
    engine::Ref<wordgame::ItemMainLetter> ItemMainLetter;
    engine::Ref<engine::SoftMask> softMask;

    // Preferred width of a cell for a word of this many letters; none (-1) up to 8 letters.
    static float CellWidthFor(size_t letters);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static bool IsTooWideScreen();
    wordgame::words* ChosenSet() const;
    void BuildMainWord(const std::string& mainWord);
    int BuildWordCells(const std::vector<std::string>& targets);
};

}  // namespace wordgame
