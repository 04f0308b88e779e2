/*
 * Sends one ICMP echo from a detached thread, so the blocking wait never holds up a frame. The
 * thread works on its own copies of the address and limit and posts the outcome to the main-thread
 * queue, where Complete stores it. Once the thread has started, only that posted task writes the
 * Ping's fields, so they need no lock.
 */
#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Owns the descriptor and closes it once, hence no copies; fd() is negative when the system
// refused the socket.
class Socket {
public:
    Socket() : fd_(socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP)) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads errno, so it must be called before anything else can change it.
std::string SystemError(const char* what) { return fmt::format("{}: {}", what, std::strerror(errno)); }

// Waits for an echo reply until `deadline`; the kernel matches replies to this socket's own id.
int AwaitReply(const Socket& socket, SteadyClock::time_point sent, SteadyClock::time_point deadline) {
    for (auto now = SteadyClock::now(); now < deadline; now = SteadyClock::now()) {
        pollfd waiting{socket.fd(), POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // The time left is rounded down, so with 0.4 ms to go poll would get 0 and the loop would
        // spin; the extra millisecond prevents that. A timeout or an interrupted wait goes back to
        // the deadline check.
        if (poll(&waiting, 1, int(left) + 1) <= 0) continue;
        icmphdr reply{};
        if (recv(socket.fd(), &reply, sizeof reply, 0) >= ssize_t(sizeof reply) && reply.type == ICMP_ECHOREPLY)
            return int(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - sent).count());
    }
    return -1;
}

Ping::Outcome Echo(const std::string& address, double timeLimit) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Host names are not resolved: "localhost" ends here with an error.
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return {.error = fmt::format("\"{}\" is not an IPv4 address", address)};
    Socket socket;
    if (socket.fd() < 0)
        return {.error = SystemError("this system does not allow ICMP datagram sockets (see net.ipv4.ping_group_range)")};
    // The id and checksum stay zero, since Linux fills them in for this kind of socket.
    icmphdr request{};
    request.type = ICMP_ECHO;
    request.un.echo.sequence = htons(1);
    auto sent = SteadyClock::now();
    if (sendto(socket.fd(), &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return {.error = SystemError("sending the echo request failed")};
    auto limit = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeLimit));
    return {.time = AwaitReply(socket, sent, sent + limit), .error = {}};
}

}  // namespace

std::shared_ptr<Ping> Ping::Send(const std::string& address, double timeLimit, Completion onDone) {
    auto ping = std::make_shared<Ping>(address);
    ping->onDone_ = std::move(onDone);
    // Taken on the calling thread, as the current world may be another one by the time the reply
    // comes.
    MainThreadQueue::Handle queue = World::current().mainThread().handle();
    // The captured pointer keeps the Ping alive even if the caller drops it.
    std::thread([ping, address, timeLimit, queue] {
        Outcome outcome = Echo(address, timeLimit);
        queue.Post([ping, outcome = std::move(outcome)]() mutable { ping->Complete(std::move(outcome)); });
    }).detach();
    return ping;
}

void Ping::Complete(Outcome outcome) {
    ended_ = true;
    time_ = outcome.time;
    error_ = std::move(outcome.error);
    // Emptied before the call, so the callback runs once and a Ping captured in it is not kept
    // alive by itself.
    if (onDone_) std::exchange(onDone_, {})(*this);
}

}  // namespace engine
