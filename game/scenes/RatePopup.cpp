/*
 * Builds the rating prompt as a root object with its own canvas, a hidden popup inside it and a
 * row of star buttons. The rateActive component sits on the root and points to the popup, so it
 * stays active while the popup is off. Each star carries its number and the images it lights,
 * gathered while the row is built from left to right.
 */
#include "game/scenes/RatePopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/services/rate.h"
#include "game/services/rateActive.h"

namespace wordgame {
namespace {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

constexpr float kStarSize = 130;
constexpr Color kUnlitStar = S::kDotOff;

// A star is picked through its own button; its image is what lights up.
Image& Star(GameObject& row, int id) {
    // The star has no size of its own; the LayoutElement tells the row how much room it prefers.
    GameObject& star = B::LaidOut("Star" + std::to_string(id), row);
    auto& size = star.AddComponent<LayoutElement>();
    size.preferredWidth = kStarSize;
    size.preferredHeight = kStarSize;
    Image& image = B::Fill(star, kUnlitStar, true);
    image.sprite = "star";
    star.AddComponent<Button>();
    star.AddComponent<rate>().id = id;
    return image;
}

// Each star lights itself and every star before it.
void BuildStars(GameObject& popup) {
    // The row is 5 × 154 = 770 wide, and the stars with their four gaps need 746, so they fit
    // without shrinking. It starts at 280 + 40 − 65 = 255 from the card's top, 15 under the
    // message.
    GameObject& row =
        B::Placed("Stars", popup, {0.5f, 0.5f}, {0, -40}, {RatePopup::kStars * (kStarSize + 24), kStarSize});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 24;
    layout.childForceExpandWidth = false;
    layout.childAlignment = TextAnchor::MiddleCenter;
    std::vector<Ref<Image>> lit;
    for (int id = 1; id <= RatePopup::kStars; ++id) {
        Image& image = Star(row, id);
        lit.emplace_back(image);
        // Must stay inside the loop, after the star has joined the list: star 3 is given images 1
        // to 3. Done after the loop, every star would be given all five.
        image.gameObject().GetComponent<rate>()->images = lit;
    }
}

}  // namespace

rateActive& RatePopup::Build() {
    GameObject& root = GameObject::Create("RatePrompt");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = S::kReferenceResolution;
    scaler.matchWidthOrHeight = 0.5f;
    // Applied to the root, so the canvas, popup and stars below it persist together.
    Object::DontDestroyOnLoad(root);

    // A star hides its parent's parent: the stars' row sits right under the popup.
    GameObject& popup = B::PopupCard(root, "PopupRate", 560);
    GameObject& card = *popup.FindChild("Card");
    B::Label(B::Placed("Title", card, {0.5f, 1}, {0, -50}, {820, 90}), "Нравится игра?", 56, S::kInk, FontStyle::Bold);
    B::Label(B::Placed("Message", card, {0.5f, 1}, {0, -150}, {820, 90}), "Оцените её в магазине приложений", 40,
             S::kMutedInk);
    // The row goes into the popup and not the card: a level deeper, the stars' parent's parent
    // would be the card, and hiding that would leave the shade on screen. Being added after the
    // card, the row is also drawn over it.
    BuildStars(popup);
    popup.SetActive(false);

    auto& prompt = root.AddComponent<rateActive>();
    prompt._rate = &popup;
    return prompt;
}

}  // namespace wordgame
