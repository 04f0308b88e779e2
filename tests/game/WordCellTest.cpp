/*
 * Checks word cells, their letters and the page dots without loading a scene. The fixture builds
 * the templates in code, MakeCell instantiates a cell and gives it a word, and the tests then read
 * the resulting objects, names and active states. A cell counts as open when no letter in it is
 * still unopened, which also holds for a cell without letters.
 */
#include <gtest/gtest.h>

#include "game/level/ItemWord.h"
#include "game/level/PaginatorsController.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace wordgame;

namespace {

// Letter and word templates with the three letter states, as the scene authors them.
class WordCellTest : public testing_support::GameFixture {
protected:
    // Leaves the closed state as the one active state, so a fresh letter reads as \"C\" in States.
    // The label sits under the opened state and is therefore hidden until the letter opens.
    WordCellTest() {
        GameObject& letterTemplate = GameObject::CreateTemplate("letter");
        auto& letter = letterTemplate.AddComponent<ItemLetter>();
        letter.ClosedState = &GameObject::Create("closed", letterTemplate);
        letter.OpenedState = &GameObject::Create("opened", letterTemplate);
        letter.TipState = &GameObject::Create("tip", letterTemplate);
        letter.LetterText = &GameObject::Create("label", *letter.OpenedState).AddComponent<Text>();
        letter.OpenedState->SetActive(false);
        letter.TipState->SetActive(false);
        cellTemplate = &GameObject::CreateTemplate("cell").AddComponent<ItemWord>();
        cellTemplate->prefabLetter = &letter;
    }

    // Letters appear only through the Word call; a cell instantiated without it stays empty, as
    // the filler test needs.
    ItemWord& MakeCell(const std::string& text) {
        ItemWord& cell = Object::Instantiate(*cellTemplate, GameObject::Create("grid"));
        cell.Word(text);
        return cell;
    }

    // Lists the active states in the order C, T, O. Two states left on together would read as,
    // say, \"CT\", so comparing with one letter also proves that the others are off.
    static std::string States(const ItemLetter& letter) {
        return std::string(letter.ClosedState->activeSelf() ? "C" : "") + (letter.TipState->activeSelf() ? "T" : "") +
               (letter.OpenedState->activeSelf() ? "O" : "");
    }

    ItemWord* cellTemplate = nullptr;
};

TEST_F(WordCellTest, WordMakesOneLetterPerCharacterOnlyOnce) {
    ItemWord& cell = MakeCell("мама");
    // The second word has six letters and must change neither the four letters nor the name. The
    // first takes eight bytes in UTF-8, so a count of four also shows that characters are split,
    // not bytes.
    cell.Word("другое");
    ASSERT_EQ(cell.Letters.size(), 4u);
    EXPECT_EQ(cell.gameObject().name(), "мама");
    EXPECT_EQ(cell.Letters[0]->gameObject().name(), "мама:м");
    EXPECT_EQ(cell.Letters[2]->gameObject().name(), "мама:м") << "sibling names repeat";
    EXPECT_EQ(cell.Letters[1]->LetterText->text, "А");
    EXPECT_EQ(cell.Letters[1]->Letter(), "а");
    EXPECT_EQ(cell.Letters[1]->itemWord.get(), &cell);
}

TEST_F(WordCellTest, LetterStatesFollowTheirTable) {
    ItemWord& cell = MakeCell("ёж");
    ItemLetter& first = *cell.Letters[0];
    ItemLetter& second = *cell.Letters[1];
    // In Unicode this letter lies outside the run that holds the rest of the Russian alphabet, so
    // a fixed offset between cases would get it wrong.
    EXPECT_EQ(first.LetterText->text, "Ё");
    EXPECT_EQ(States(first), "C");
    first.ToggleTip();
    EXPECT_EQ(States(first), "T");
    first.ToggleTip();
    EXPECT_EQ(States(first), "C");
    // Opens the letter from the tip state, so opening has to switch the tip off as well as the
    // closed state.
    first.ShowTip();
    first.OpenLetter();
    EXPECT_EQ(States(first), "O");
    first.ShowTip();
    first.HideTip();
    first.ToggleTip();
    EXPECT_EQ(States(first), "O") << "an opened letter stays opened";
    EXPECT_FALSE(cell.IsOpen());
    second.ShowTip();
    EXPECT_FALSE(cell.IsOpen()) << "a letter offered for a tip is not open";
    second.OpenLetter();
    EXPECT_TRUE(cell.IsOpen());
}

TEST_F(WordCellTest, FillerCellHasNoLettersAndCountsAsOpen) {
    ItemWord& filler = Object::Instantiate(*cellTemplate, GameObject::Create("grid"));
    EXPECT_TRUE(filler.Letters.empty());
    EXPECT_TRUE(filler.IsOpen());
}

TEST_F(WordCellTest, PageDotsAreMadeOnceWithTheFirstOn) {
    GameObject& dotTemplate = GameObject::CreateTemplate("dot");
    dotTemplate.AddComponent<Toggle>();
    auto& dots = GameObject::Create("dots").AddComponent<PaginatorsController>();
    dots.paginatorPrefab = dotTemplate.GetComponent<Toggle>();
    // The first count wins: asking for 3 afterwards neither removes a dot nor changes what Count
    // returns.
    dots.Count(4);
    dots.Count(3);
    ASSERT_EQ(dots.paginators.size(), 4u);
    EXPECT_EQ(dots.Count(), 4);
    std::vector<bool> on;
    for (auto& dot : dots.paginators) on.push_back(dot->isOn());
    EXPECT_EQ(on, (std::vector<bool>{true, false, false, false}));
    // Indices start at 0, so this turns on the third dot, and the first must go off with it.
    dots.ActivePaginator(2);
    EXPECT_TRUE(dots.paginators[2]->isOn());
    EXPECT_FALSE(dots.paginators[0]->isOn());
}

}  // namespace
