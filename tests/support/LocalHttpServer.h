#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

// A cpp-httplib server on 127.0.0.1 and a free port, listening from the
// constructor until the destructor. Add routes through server() before or
// after start (httplib takes routes at any time before a request reaches them).
class LocalHttpServer {
public:
    // Plain HTTP, or HTTPS with the given certificate and key files.
    LocalHttpServer();
    // On this port of 127.0.0.1, one that a test has kept refusing until now.
    explicit LocalHttpServer(int port);
    LocalHttpServer(const std::string& certFile, const std::string& keyFile);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" (or https), without a trailing slash.
    std::string url() const;

private:
    void Listen(int port = 0);

    std::unique_ptr<httplib::Server> server_;
    bool secure_ = false;
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound once and released).
int UnusedLocalPort();

}  // namespace testing_support
