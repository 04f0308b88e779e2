#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(Task task) { PostAt(0, std::move(task)); }

void MainThreadQueue::PostAt(double realtime, Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back({realtime, std::move(task)});
}

void MainThreadQueue::RunDue(double realtime) {
    std::vector<Task> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Timed> later;
        for (auto& timed : tasks_) {
            if (timed.due <= realtime) {
                due.push_back(std::move(timed.task));
            } else {
                later.push_back(std::move(timed));
            }
        }
        tasks_ = std::move(later);
    }
    // Tasks posted while these run wait for the next frame.
    for (auto& task : due) task();
}

}  // namespace engine
