/*
 * Holds tasks under a mutex until the main thread runs those that are due. Queue and handles share
 * one Shared block: the queue owns it, handles watch it weakly, and every post goes through its
 * Push. RunDue takes out the due tasks and calls them after releasing the lock.
 */
#include "engine/core/MainThreadQueue.h"

#include <algorithm>

namespace engine {

struct MainThreadQueue::Handle::Shared {
    struct Timed {
        double due;
        Task task;
    };

    // Every post, from the queue or from a handle, comes through here.
    void Push(double due, Task task) {
        std::function<void()> wake;
        {
            std::lock_guard lock(mutex);
            tasks.push_back({due, std::move(task)});
            wake = wakeUp;
        }
        // The callback was copied under the lock and is called outside it, so it may call back
        // into the queue, for instance NextDue, without deadlock.
        if (wake) wake();
    }

    std::mutex mutex;
    std::vector<Timed> tasks;
    std::function<void()> wakeUp;
};

void MainThreadQueue::Handle::Post(Task task) const {
    // The locked pointer keeps the block alive through the push, even if the queue is destroyed
    // meanwhile.
    if (auto shared = shared_.lock()) shared->Push(0, std::move(task));
}

MainThreadQueue::MainThreadQueue() : shared_(std::make_shared<Handle::Shared>()) {}

void MainThreadQueue::Post(Task task) { PostAt(0, std::move(task)); }

void MainThreadQueue::PostAt(double realtime, Task task) { shared_->Push(realtime, std::move(task)); }

MainThreadQueue::Handle MainThreadQueue::handle() const {
    Handle handle;
    handle.shared_ = shared_;
    return handle;
}

std::optional<double> MainThreadQueue::NextDue() const {
    std::lock_guard lock(shared_->mutex);
    std::optional<double> due;
    // The first task supplies the starting value: dues 5 and 3 give 5, then 3.
    for (const auto& timed : shared_->tasks) due = std::min(due.value_or(timed.due), timed.due);
    return due;
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(shared_->mutex);
    shared_->wakeUp = std::move(wakeUp);
}

void MainThreadQueue::RunDue(double realtime) {
    std::vector<Task> due;
    {
        std::lock_guard lock(shared_->mutex);
        std::vector<Handle::Shared::Timed> later;
        for (auto& timed : shared_->tasks) {
            // A due time of 0 passes for any non-negative time. Tasks keep posting order, not due
            // order: at time 3, one due at 2 and posted first runs before one due at 1.
            if (timed.due <= realtime) {
                due.push_back(std::move(timed.task));
            } else {
                later.push_back(std::move(timed));
            }
        }
        shared_->tasks = std::move(later);
    }
    // Tasks posted while these run wait for the next frame.
    for (auto& task : due) task();
}

}  // namespace engine
