#pragma once

#include <any>

#include "engine/core/Component.h"

namespace Project::UI {

// Base of all views: forwards the first start and destruction to hooks.
class UIView : public engine::Component {
public:
    void ApplyModel(const std::any& model) { OnApplyModel(model); }

protected:
    virtual void OnStart() {}
    virtual void OnReleaseResource() {}
    virtual void OnApplyModel(const std::any& /*model*/) {}

    void Start() override { OnStart(); }
    void OnDestroy() override { OnReleaseResource(); }
};

}  // namespace Project::UI
