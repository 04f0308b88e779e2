#pragma once

#include <memory>
#include <string>

#include "server/BackendConfig.h"
#include "server/Storage.h"

namespace httplib {
class Server;
}

namespace backend {

class BackendService;

// The backend over HTTP: POST /Client/{Method} with the protocol's envelopes,
// and GET /, /status (probe pages) and /remote-settings.json. It serves on
// its own threads; nothing of it runs on the caller's thread after Start.
// An open keep-alive connection holds one thread (up to 5 idle seconds), so
// `threads` bounds the clients served at once, and Stop waits for idle ones.
// With no threads the listening thread answers each call itself, one at a
// time, closing each call's connection (OnePerCall): for one local client,
// which then wakes one thread per call, not two.
class BackendServer {
public:
    enum class Connections {
        KeepAlive,
        // Each answer closes its connection: nothing idle holds Stop (the game's exit) for seconds.
        OnePerCall,
    };

    BackendServer(BackendConfig config, std::unique_ptr<Storage> storage, size_t threads = 64,
                  Connections connections = Connections::KeepAlive);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds `host`:`port` (0: a free port) and starts serving; throws std::runtime_error when it cannot.
    void Start(const std::string& host, int port);
    // Serves on a Unix socket at `path` (which must not exist) as well: a client on this machine then makes
    // no TCP handshake and teardown per call. Throws std::runtime_error when it cannot.
    void StartLocal(const std::string& path);
    // Finishes the requests in progress and stops; safe to call twice.
    void Stop();

    int port() const { return port_; }
    std::string baseUrl() const;

private:
    struct Listener;
    std::unique_ptr<Listener> MakeListener();
    void Route(httplib::Server& http);
    void Serve(Listener& listener);

    std::unique_ptr<Storage> storage_;
    std::unique_ptr<BackendService> service_;
    size_t threads_;
    Connections connections_;
    std::unique_ptr<Listener> network_;
    std::unique_ptr<Listener> local_;
    std::string host_;
    int port_ = 0;
};

}  // namespace backend
