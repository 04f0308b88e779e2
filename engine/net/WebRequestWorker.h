#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class WebRequest;

// The one thread that runs every WebRequest, over a libcurl multi handle.
// Started by the first request of the process (curl's global set-up runs there,
// on the main thread) and stopped when the process ends; transfers still
// running then are dropped. It never touches a WebRequest's fields: it works on
// its own copy and posts the outcome to the sender's main-thread queue.
class WebRequestWorker {
public:
    static WebRequestWorker& Instance();

    void Start(std::shared_ptr<WebRequest> request, MainThreadQueue::Handle replyTo);
    // Blocks until every transfer started so far has posted its outcome, leaving
    // out those already out for `longest` seconds of real time; true when none is
    // out at all. Does not start the worker.
    static bool WaitForAnswers(double longest);
    // Requests to `origin` ("http://host:port") connect through the Unix socket
    // at `path` from now on, and follow no redirect: for a server on this machine
    // that listens on both, where the socket spares each call TCP's handshake.
    static void ReachThroughSocket(const std::string& origin, const std::string& path);
    static void ForgetSocket(const std::string& origin);

    WebRequestWorker(const WebRequestWorker&) = delete;
    WebRequestWorker& operator=(const WebRequestWorker&) = delete;
    ~WebRequestWorker();

private:
    struct Transfer;

    WebRequestWorker();
    void Run();
    void AdoptNewTransfers();
    void FinishDoneTransfers();

    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::unique_ptr<Transfer>> running_;  // worker thread only
    std::vector<std::chrono::steady_clock::time_point> unanswered_;  // when each was started; under mutex_
    std::condition_variable answered_;
    static inline std::atomic<WebRequestWorker*> started_{nullptr};
    std::atomic<bool> stopping_{false};
    static std::string SocketFor(const std::string& url);
    static inline std::mutex socketsMutex_;
    static inline std::map<std::string, std::string> sockets_;  // by origin; under socketsMutex_
    std::thread thread_;
};

}  // namespace engine
