/*
 * Creates the common pieces of the authored scenes: the scene canvas, placed or stretched objects,
 * fills, labels, buttons and popups. The small helpers are stacked: a button is a fill or rimmed
 * tile, then a caption child, then a veil, and a popup is a stretched shade with a placed card.
 * Child names such as "Label", "Card" and "Popups" are part of the contract, because callers find
 * those objects by name. The order of creation decides what lies on top, since later siblings are
 * drawn over earlier ones.
 */
#include "game/scenes/UiBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/scenes/SceneStyle.h"
#include "game/shell/ButtonLook.h"
#include "game/shell/BannerBandFit.h"
#include "game/shell/LandscapePlace.h"
#include "game/shell/PopupKeys.h"
#include "game/shell/PopupManager.h"
#include "game/shell/PopupMessage.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/SetCanvasBounds.h"

namespace wordgame {

using namespace engine;

// The background is made before the safe area so that it lies behind it, and it fills the whole
// canvas, while controls put in the safe area follow the panel given to SetCanvasBounds.
UiBuilder::SceneCanvas UiBuilder::MakeSceneCanvas(Vector2 landscape) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = SceneStyle::kReferenceResolution;
    // Expand lets the canvas grow beyond the reference size in one direction but never fall below
    // it, so a layout made for the reference is not cut off.
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    auto& fit = canvas.AddComponent<ScreenFit>();
    fit.portraitReference = SceneStyle::kReferenceResolution;
    fit.landscapeReference = landscape;
    Fill(Stretched("Background", canvas), SceneStyle::kBackground);
    GameObject& safeArea = Stretched("SafeArea", canvas);
    canvas.AddComponent<SetCanvasBounds>().panel = safeArea.GetComponent<RectTransform>();
    canvas.AddComponent<BannerBandFit>();
    return {&canvas, &safeArea};
}

GameObject& UiBuilder::Stretched(const std::string& name, GameObject& parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<RectTransform>().StretchToParent();
    return object;
}

// The anchor is also the pivot, so an offset is measured between matching points of parent and
// object, with y pointing up. Anchor {0.5, 1}, offset {0, −40} and size {820, 90} put the top edge
// 40 below the parent's top and the bottom edge at 130.
GameObject& UiBuilder::Placed(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 offset,
                              Vector2 size) {
    GameObject& object = GameObject::Create(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return object;
}

// Call it once the object has its portrait place: that place is recorded first, and later changes
// to the rectangle are not part of this call. The anchor follows the same rule as in Placed.
void UiBuilder::InLandscape(GameObject& object, Vector2 anchor, Vector2 offset, Vector2 size) {
    auto& place = object.AddComponent<LandscapePlace>();
    place.KeepPortraitPlace();
    place.landscapeAnchor = anchor;
    place.landscapeOffset = offset;
    place.landscapeSize = size;
}

// For children of a layout group: no position or size is set, because the group decides them.
GameObject& UiBuilder::LaidOut(const std::string& name, GameObject& parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<RectTransform>();
    return object;
}

// With catchesPointers false the image is only drawn, and taps go to whatever lies beneath it.
Image& UiBuilder::Fill(GameObject& object, Color color, bool catchesPointers, float cornerRadius) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = catchesPointers;
    image.cornerRadius = cornerRadius;
    return image;
}

Text& UiBuilder::Label(GameObject& object, const std::string& text, int fontSize, Color color, FontStyle style,
                       TextAnchor alignment) {
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.fontStyle = style;
    label.alignment = alignment;
    return label;
}

Button& UiBuilder::CaptionButton(GameObject& object, const std::string& caption, int fontSize, Color background,
                                 Color textColor) {
    Fill(object, background, true, kButtonRadius);
    return Captioned(object, caption, fontSize, textColor);
}

Button& UiBuilder::TileButton(GameObject& object, const std::string& caption, int fontSize) {
    Rimmed(object, kButtonRadius);
    return Captioned(object, caption, fontSize, SceneStyle::kInk);
}

// Expects the background to be on the object already. AddLook follows the label so that the veil
// covers it, and it uses the same radius as the background so that their corners match.
Button& UiBuilder::Captioned(GameObject& object, const std::string& caption, int fontSize, Color textColor) {
    auto& button = object.AddComponent<Button>();
    Label(Stretched("Label", object), caption, fontSize, textColor, FontStyle::Bold);
    AddLook(button, kButtonRadius);
    return button;
}

Image& UiBuilder::Rimmed(GameObject& object, float cornerRadius) {
    Image& tile = Fill(object, SceneStyle::kTile, true, cornerRadius);
    tile.outlineColor = SceneStyle::kTileRim;
    tile.outlineWidth = SceneStyle::kTileRimWidth;
    return tile;
}

// The veil comes last among the children, so it lies over the caption too.
void UiBuilder::AddLook(Button& button, float cornerRadius) {
    GameObject& object = button.gameObject();
    GameObject& veil = Stretched("Look", object);
    auto& look = object.AddComponent<ButtonLook>();
    look.button = &button;
    // The veil must not catch pointers, or it would lie between the player and the button it
    // decorates.
    look.veil = &Fill(veil, ButtonLook::kHoveredVeil, false, cornerRadius);
    veil.SetActive(false);
}

GameObject& UiBuilder::PopupLayer(GameObject& canvas) {
    GameObject& popups = Stretched("Popups", canvas);
    auto& layer = popups.AddComponent<Canvas>();
    // A nested canvas uses its own sorting order only with this set. At 50 the layer is above the
    // scene's controls but below the rating popup and the loading overlay.
    layer.overrideSorting = true;
    layer.sortingOrder = SceneStyle::kPopupSortingOrder;
    popups.AddComponent<Project::UI::PopupManager>();
    popups.AddComponent<Project::UI::PopupKeys>();
    return popups;
}

// Returns the shade, not the card, and leaves it active: callers fetch "Card" for their content
// and switch the popup off when it is complete. Both images catch pointers, so taps beside the
// card do not reach the scene behind.
GameObject& UiBuilder::PopupCard(GameObject& popups, const std::string& name, float height) {
    GameObject& popup = Stretched(name, popups);
    Fill(popup, SceneStyle::kShade, true);
    Fill(Placed("Card", popup, {0.5f, 0.5f}, {0, 0}, {900, height}), SceneStyle::kCard, true, 36);
    return popup;
}

GameObject& UiBuilder::MessagePopup(GameObject& popups) {
    GameObject& message = PopupCard(popups, "PopupMessage", 600);
    auto& alert = message.AddComponent<PopupMessage>();
    GameObject& card = *message.FindChild("Card");
    alert.TitleText = &Label(Placed("Title", card, {0.5f, 1}, {0, -40}, {820, 90}), "", 52, SceneStyle::kInk,
                             FontStyle::Bold);
    // On the 600-high card the title ends at 130, this text runs from 160 to 400, and the button
    // starts at 416. Both texts start empty and are reached through the PopupMessage pointers.
    alert.MsgText = &Label(Placed("Message", card, {0.5f, 0.5f}, {0, 20}, {820, 240}), "", 40, SceneStyle::kInk);
    Button& ok = CaptionButton(Placed("BtnClose", card, {0.5f, 0}, {0, 40}, {300, SceneStyle::kTouchTarget}), "Понятно", 40,
                               SceneStyle::kPrimary, SceneStyle::kOnPrimary);
    ok.onClick.Add(&alert, &PopupMessage::Close);
    // The same button serves as the popup's returnButton, so both point to one Close handler.
    alert.returnButton = &ok;
    message.SetActive(false);
    return message;
}

}  // namespace wordgame
