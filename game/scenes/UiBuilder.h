#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneStyle.h"

namespace wordgame {

// Small helpers the scene builders author their UI with.
class UiBuilder {
public:
    struct SceneCanvas {
        engine::GameObject* root;      // "Canvas", scaled from the portrait reference size
        engine::GameObject* safeArea;  // the panel fitted to very wide screens
    };
    // The scene's canvas: a background and the safe-area panel everything goes in,
    // fitted whole to any screen; on a screen wider than tall, laid out for
    // `landscape` (the portrait reference keeps one arrangement for both).
    static SceneCanvas MakeSceneCanvas(engine::Vector2 landscape = SceneStyle::kReferenceResolution);
    // Where a placed object goes on a screen wider than tall; elsewhere it stays where it was placed.
    static void InLandscape(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 offset,
                            engine::Vector2 size);

    // An object with a rectangle under `parent`, filling it.
    static engine::GameObject& Stretched(const std::string& name, engine::GameObject& parent);
    // An object with a rectangle of `size`, its pivot `anchor` placed at the
    // same fraction of the parent plus `offset` (reference units, y up).
    static engine::GameObject& Placed(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                      engine::Vector2 offset, engine::Vector2 size);
    // An object with a rectangle, sized by the layout group of its parent.
    static engine::GameObject& LaidOut(const std::string& name, engine::GameObject& parent);

    static engine::Image& Fill(engine::GameObject& object, engine::Color color, bool catchesPointers = false,
                               float cornerRadius = 0);
    static engine::Text& Label(engine::GameObject& object, const std::string& text, int fontSize, engine::Color color,
                               engine::FontStyle style = engine::FontStyle::Normal,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    static constexpr float kButtonRadius = 28;

    // The scene's popups: a layer over the rest of the scene, for the eye, the
    // finger and the keyboard, with the scene's popup manager.
    static engine::GameObject& PopupLayer(engine::GameObject& canvas);
    // A popup on that layer: a full-screen shade catching taps, and a card in the middle.
    static engine::GameObject& PopupCard(engine::GameObject& popups, const std::string& name, float height);

    // The message popup of PlatformUtil::ShowAlert, hidden, on that layer.
    static engine::GameObject& MessagePopup(engine::GameObject& popups);

    // Gives a button its hovered, pressed and disabled looks: a veil over it, as round as it is.
    static void AddLook(engine::Button& button, float cornerRadius);
    // A coloured, rounded button with a centred caption in a child "Label", and its looks.
    static engine::Button& CaptionButton(engine::GameObject& object, const std::string& caption, int fontSize,
                                         engine::Color background, engine::Color textColor);
    // The same on a white tile, whose dark rim sets it off from the page.
    static engine::Button& TileButton(engine::GameObject& object, const std::string& caption, int fontSize);
    // A white tile with a dark rim, catching pointers.
    static engine::Image& Rimmed(engine::GameObject& object, float cornerRadius);

private:
    static engine::Button& Captioned(engine::GameObject& object, const std::string& caption, int fontSize,
                                     engine::Color textColor);
};

}  // namespace wordgame
