#pragma once

#include "engine/core/Component.h"

namespace engine {

// Opacity and input blocking for a whole UI subtree. Only enabled groups count;
// a group affects its own object and everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the groups at and above `object`.
    static float AlphaOf(const GameObject& object);
    // False when a group at or above `object` is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    // False when a group at or above `object` lets pointers through.
    static bool AllowsRaycasts(const GameObject& object);

    void reflect(FieldVisitor& v) override;

private:
    template <class Visit>
    static void ForEachAbove(const GameObject& object, Visit&& visit);
};

}  // namespace engine
