#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace wordgame {

// Makes the label on its object swell for a moment and settle back, to draw
// the eye to a change (the tip count). Nothing moves when the player asked for
// less motion.
class Pulse : public engine::Component {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kPeakScale = 1.5f;

    void Play();
    bool Playing() const { return playing_; }

protected:
    void OnDisable() override;

private:
    engine::Routine Swell();
    void SetScale(float scale);

    engine::RoutineHandle routine_;
    bool playing_ = false;
    int restingSize_ = 0;  // the label's own size, taken when a pulse starts from rest
};

}  // namespace wordgame
