/*
 * Runs an httplib server on a thread of its own for the lifetime of the object. The constructors
 * share Listen, which binds first, then starts the thread and waits until the server runs, so the
 * port is known and requests can be sent once construction ends.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) { Listen(); }

LocalHttpServer::LocalHttpServer(int port) : server_(std::make_unique<httplib::Server>()) { Listen(port); }

LocalHttpServer::LocalHttpServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), secure_(true) {
    // httplib reports unusable certificate files through is_valid(), not by throwing.
    if (!server_->is_valid()) throw std::runtime_error("LocalHttpServer: bad certificate or key");
    Listen();
}

void LocalHttpServer::Listen(int port) {
    server_->set_keep_alive_max_count(1);  // no idle connection holds up stop()
    // A given port is kept or becomes -1 if the bind fails; with 0, httplib picks a free port and
    // returns its number.
    port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1) : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LocalHttpServer: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits in steps of 1 ms, about two seconds in all, for the new thread to enter its loop.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) throw std::runtime_error("LocalHttpServer: did not start");
}

LocalHttpServer::~LocalHttpServer() {
    // Must come before join(), since the thread returns only once the server has stopped.
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::url() const {
    return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

int UnusedLocalPort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address still has port 0 here, so bind() picks a free one and getsockname() writes its
    // number back into the address.
    bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(socket);  // bound, never listened on, released
    if (!bound) throw std::runtime_error("UnusedLocalPort: cannot bind 127.0.0.1");
    // The port is stored in network byte order and has to be converted before use as a number.
    return ntohs(address.sin_port);
}

}  // namespace testing_support
