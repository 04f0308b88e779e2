#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes a layout group gives this object; negative means "not set".
class LayoutElement : public Component {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
