#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread: background threads (HTTP, disk) and the
// simulated services post here, and the world runs what is due at the start
// of each frame, in the order posted.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Safe from any thread; runs at the start of the next frame.
    void Post(Task task);
    // Runs at the first frame whose real time is at least `realtime`.
    void PostAt(double realtime, Task task);

    void RunDue(double realtime);

private:
    struct Timed {
        double due;
        Task task;
    };

    std::mutex mutex_;
    std::vector<Timed> tasks_;
};

}  // namespace engine
