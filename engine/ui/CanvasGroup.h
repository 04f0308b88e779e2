#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiField.h"

namespace engine {

// Opacity and input blocking for a whole UI subtree. Only enabled groups count;
// a group affects its own object and everything below it.
class CanvasGroup : public Component {
public:
    LookField<float> alpha{1};
    UiField<bool> interactable{true};
    UiField<bool> blocksRaycasts{true};

    // What the groups at and above an object make of it.
    struct Effect {
        float alpha = 1;             // the product of their alphas
        bool interactable = true;    // false when one is not interactable
        bool blocksRaycasts = true;  // false when one lets pointers through
    };

    // `above` with the groups on `object` itself added.
    static Effect Combine(Effect above, const GameObject& object);
    static Effect EffectOn(const GameObject& object);
    static float AlphaOf(const GameObject& object) { return EffectOn(object).alpha; }
    static bool AllowsInteraction(const GameObject& object) { return EffectOn(object).interactable; }
    static bool AllowsRaycasts(const GameObject& object) { return EffectOn(object).blocksRaycasts; }

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
