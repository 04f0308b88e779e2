#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiField.h"

namespace engine {

// Sizes a layout group gives this object; negative means "not set".
class LayoutElement : public Component {
public:
    UiField<float> minWidth{-1};
    UiField<float> minHeight{-1};
    UiField<float> preferredWidth{-1};
    UiField<float> preferredHeight{-1};
    UiField<float> flexibleWidth{-1};
    UiField<float> flexibleHeight{-1};
    UiField<bool> ignoreLayout{false};

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
