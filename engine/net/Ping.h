#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// One ICMP echo to an IPv4 address over an unprivileged ICMP datagram socket
// (Linux allows those to the groups in net.ipv4.ping_group_range; no raw
// socket, no special rights). The reply is awaited on a thread of its own for
// at most `timeLimit` seconds, and the outcome arrives through the main-thread
// queue of the world current at Send, like a web request's. Where the system
// refuses the socket the ping ends at once, and error() says why.
class Ping {
public:
    using Completion = std::function<void(Ping&)>;

    static std::shared_ptr<Ping> Send(const std::string& address, double timeLimit, Completion onDone = {});

    // A reply came.
    bool isDone() const { return time_ >= 0; }
    // A reply came, the time limit passed, or the ping could not be sent.
    bool hasEnded() const { return ended_; }
    // Milliseconds from the request to the reply; -1 without a reply.
    int time() const { return time_; }
    // Why the ping could not be sent; empty when it was.
    const std::string& error() const { return error_; }
    const std::string& address() const { return address_; }

    struct Outcome {
        int time = -1;
        std::string error;
    };

    explicit Ping(std::string address) : address_(std::move(address)) {}

private:
    void Complete(Outcome outcome);

    std::string address_;
    Completion onDone_;
    bool ended_ = false;
    int time_ = -1;
    std::string error_;
};

}  // namespace engine
