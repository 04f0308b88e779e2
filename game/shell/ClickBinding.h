#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace wordgame {

// Calls `method` on `target` on every click of `button`, for as long as the
// target lives (a destroyed target is skipped, never called).
template <class T>
void BindClick(engine::Button& button, T& target, void (T::*method)()) {
    button.onClick.AddListener([ref = engine::Ref<T>(target), method] {
        if (T* live = ref.get()) (live->*method)();
    });
}

}  // namespace wordgame
