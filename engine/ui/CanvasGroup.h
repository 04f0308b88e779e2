#pragma once

#include "engine/core/Component.h"

namespace engine {

// Opacity and input blocking for a whole UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
