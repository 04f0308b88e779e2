/*
 * Folds the enabled groups on an object and its ancestors into one effect, one Combine per object;
 * a caller walking down a tree can pass each result on instead of climbing again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/ComponentLookup.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combine(Effect above, const GameObject& object) {
    ComponentLookup::ForEach<CanvasGroup>(object, [&](const CanvasGroup& group) {
        if (!group.enabled()) return;
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
        above.alpha *= group.alpha;
        above.interactable = above.interactable && group.interactable;
        above.blocksRaycasts = above.blocksRaycasts && group.blocksRaycasts;
    });
    return above;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* at = &object; at; at = at->parent()) effect = Combine(effect, *at);
    return effect;
}

void CanvasGroup::reflect(FieldVisitor& v) {
    v.Field("alpha", alpha.Edit());
    v.Field("interactable", interactable.Edit());
    v.Field("blocksRaycasts", blocksRaycasts.Edit());
}

}  // namespace engine
