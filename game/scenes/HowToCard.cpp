/*
 * Assembles the how-to popup from a fixed table of steps and wires its buttons to PopupHowToView.
 * Build creates one object per table entry and hands them to the view in table order, then adds
 * the skip, next and explain buttons. The popup is left inactive, and a HowToOpener on the
 * surrounding layer holds a pointer to the view.
 */
#include "game/scenes/HowToCard.h"

#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/shell/HowToOpener.h"

namespace wordgame {
namespace {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

struct Step {
    const char* heading;
    const char* body;
};

// Table order is the order of the steps in the view. Build loops over the array, so a new entry
// needs no other change, but the array must not be empty because Build takes the last step.
constexpr Step kSteps[] = {
    {"Составляйте слова",
     "Нажимайте буквы длинного слова внизу экрана или печатайте их, а потом — «Проверить» или Enter."},
    {"Открывайте сетку",
     "Каждое найденное слово открывается в сетке. Откройте все её слова — и уровень пройден. Страницы сетки "
     "листаются пальцем."},
    {"Берите подсказки",
     "Нажмите «Подсказка», а затем клетку — в ней откроется буква. Каждые шесть найденных слов дают ещё одну "
     "подсказку."},
};

// Every step gets the same place on the card, so two active steps would overlap. Names count from
// 1: index 0 becomes "Step1".
GameObject& BuildStep(GameObject& card, size_t index) {
    GameObject& step = B::Placed("Step" + std::to_string(index + 1), card, {0.5f, 1}, {0, -200}, {820, 460});
    B::Label(B::Placed("Heading", step, {0.5f, 1}, {0, 0}, {820, 80}), kSteps[index].heading, 46, S::kPrimary,
             FontStyle::Bold);
    B::Label(B::Placed("Body", step, {0.5f, 1}, {0, -100}, {820, 260}), kSteps[index].body, 38, S::kInk,
             FontStyle::Normal, TextAnchor::UpperCenter);
    return step;
}

}  // namespace

PopupHowToView& HowToCard::Build(GameObject& popups, bool onFirstStart) {
    GameObject& popup = B::PopupCard(popups, "PopupHowTo", 880);
    auto& view = popup.AddComponent<PopupHowToView>();
    GameObject& card = *popup.FindChild("Card");
    B::Label(B::Placed("Title", card, {0.5f, 1}, {0, -40}, {820, 90}), "Как играть", 52, S::kInk, FontStyle::Bold);
    view.counter = &B::Label(B::Placed("Counter", card, {0.5f, 1}, {0, -130}, {820, 50}), "", 32, S::kMutedInk);
    for (size_t i = 0; i < std::size(kSteps); ++i) view.steps.push_back(&BuildStep(card, i));

    // The explain button is a child of the last step, so it shows and hides with that step and
    // moves to whichever entry ends the table.
    GameObject& last = *view.steps.back();
    Button& explain = B::CaptionButton(B::Placed("BtnHowToExplain", last, {0.5f, 0}, {0, 0}, {820, S::kTouchTarget}),
                                       "", 32, S::kPrimary, S::kOnPrimary);
    explain.onClick.Add(&view, &PopupHowToView::ToggleExplain);
    view.explainCaption = explain.gameObject().FindChild("Label")->GetComponent<Text>();

    B::CaptionButton(B::Placed("BtnHowToSkip", card, {0, 0}, {60, 50}, {340, S::kTouchTarget}), "Пропустить", 40,
                     S::kMutedInk, S::kOnPrimary)
        .onClick.Add(&view, &PopupHowToView::Close);
    Button& next = B::CaptionButton(B::Placed("BtnHowToNext", card, {1, 0}, {-60, 50}, {340, S::kTouchTarget}),
                                    "Дальше", 44, S::kPrimary, S::kOnPrimary);
    next.onClick.Add(&view, &PopupHowToView::Next);
    view.nextCaption = next.gameObject().FindChild("Label")->GetComponent<Text>();
    view.returnButton = &next;
    popup.SetActive(false);

    // The opener goes on the popup layer and not on the popup, which has just been switched off
    // and could not be relied on to open itself.
    auto& opener = popups.AddComponent<HowToOpener>();
    opener.howTo = &view;
    opener.onFirstStart = onFirstStart;
    return view;
}

}  // namespace wordgame
