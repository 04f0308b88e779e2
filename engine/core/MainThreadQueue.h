#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

// Work handed to the main thread: background threads (HTTP, disk) and the
// simulated services post here, and the world runs what is due at the start
// of each frame, in the order posted.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // What a background thread keeps to post to this queue: it may outlive the
    // queue (the world ended while a request ran), and then its posts are
    // dropped; a dropped task is destroyed on the posting thread.
    class Handle {
    public:
        void Post(Task task) const;

    private:
        friend class MainThreadQueue;
        struct Shared;
        std::weak_ptr<Shared> shared_;
    };

    MainThreadQueue();

    // Safe from any thread; runs at the start of the next frame.
    void Post(Task task);
    // Runs at the first frame whose real time is at least `realtime`.
    void PostAt(double realtime, Task task);
    Handle handle() const;

    void RunDue(double realtime);
    // The earliest real time a task is due at (0 for one posted to run next); none when empty.
    std::optional<double> NextDue() const;
    // Called on the posting thread after each post, so a loop sleeping until
    // the next due time can wake; null for none.
    void SetWakeUp(std::function<void()> wakeUp);

private:
    std::shared_ptr<Handle::Shared> shared_;
};

}  // namespace engine
