#include "engine/ui/CanvasGroup.h"

namespace engine {

template <class Visit>
void CanvasGroup::ForEachAbove(const GameObject& object, Visit&& visit) {
    for (const GameObject* at = &object; at; at = at->parent())
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>())
            if (group->enabled()) visit(*group);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    ForEachAbove(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

void CanvasGroup::reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
