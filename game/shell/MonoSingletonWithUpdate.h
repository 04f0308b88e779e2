#pragma once

#include "engine/core/Time.h"
#include "game/shell/MonoSingleton.h"

namespace Project::Utils {

// A MonoSingleton with a periodic hook and an optional scheduled one. The next
// time is counted from when a hook ran, so late frames do not pile up calls.
template <class T>
class MonoSingletonWithUpdate : public MonoSingleton<T> {
public:
    explicit MonoSingletonWithUpdate(float updateTime) : _updateTime(updateTime) {}

    void ScheduleUpdate(float time, bool loop) {
        _scheduleUpdateTime = time;
        _isScheduleLoop = loop;
        _isScheduleUpdate = true;
        _nextScheduleUpdate = CurrentTime() + time;
    }

protected:
    virtual void OnUpdate() {}
    virtual void OnScheduleUpdate() {}

    // Game time in seconds: scaled, and paused with the game.
    static float CurrentTime() { return engine::Time::time(); }

    void Update() final {
        MonoSingleton<T>::Update();
        if (_nextUpdate <= CurrentTime()) {
            OnUpdate();
            _nextUpdate = CurrentTime() + _updateTime;
        }
        if (_isScheduleUpdate && _nextScheduleUpdate <= CurrentTime()) {
            OnScheduleUpdate();
            if (_isScheduleLoop) {
                _nextScheduleUpdate = CurrentTime() + _scheduleUpdateTime;
            } else {
                _isScheduleUpdate = false;
            }
        }
    }

private:
    float _updateTime = 0;
    float _nextUpdate = 0;
    float _scheduleUpdateTime = 0;
    float _nextScheduleUpdate = 0;
    bool _isScheduleLoop = false;
    bool _isScheduleUpdate = false;
};

}  // namespace Project::Utils
