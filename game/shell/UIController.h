/*
 * Turns the component lifecycle into hooks, so a controller overrides OnCreate, OnUpdate and the
 * like and leaves the engine callbacks to this base.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Project::UI {

// A component bound to one view, forwarding the lifecycle to hooks.
template <class TView>
class UIController : public engine::Component {
public:
    engine::Ref<TView> _view;

    virtual TView* View() const { return _view.get(); }

    // An override has to call this one, or _view is no longer visited.
    void reflect(engine::FieldVisitor& v) override { v.Field("_view", _view); }

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void _OnEnable() {}
    virtual void _OnDisable() {}
    virtual void OnUpdate() {}
    // Called from OnDestroy, not when the component is merely disabled.
    virtual void OnReleaseResource() {}

    void Awake() override { OnCreate(); }
    void Start() override { OnStart(); }
    void OnEnable() override { _OnEnable(); }
    void OnDisable() override { _OnDisable(); }
    void Update() override { OnUpdate(); }
    void OnDestroy() override { OnReleaseResource(); }
};

}  // namespace Project::UI
