#include "server/BackendServer.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>

#include <httplib.h>

#include "server/ApiError.h"
#include "server/BackendService.h"

namespace backend {
namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

void Answer(httplib::Response& response, const ServiceReply& reply) {
    response.status = reply.status;
    if (reply.retryAfter > 0) response.set_header("Retry-After", std::to_string(reply.retryAfter));
    response.set_content(reply.body, jsonType);
}

// Answers each call on the thread that accepted it.
class OnTheListener : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> call) override { call(); }
    void shutdown() override {}
};

}  // namespace

// One listening socket, the server behind it and the thread that serves it.
struct BackendServer::Listener {
    httplib::Server http;
    std::thread thread;
    int socket = -1;  // the socket that bind made
};

BackendServer::BackendServer(BackendConfig config, std::unique_ptr<Storage> storage, size_t threads,
                             Connections connections)
    : storage_(std::move(storage)),
      service_(std::make_unique<BackendService>(std::move(config), *storage_)),
      threads_(threads),
      connections_(connections),
      network_(MakeListener()) {
    if (threads == 0 && connections == Connections::KeepAlive)
        throw std::invalid_argument("a backend server without threads closes each call's connection: an idle "
                                    "keep-alive connection would hold its only thread");
}

BackendServer::~BackendServer() { Stop(); }

std::unique_ptr<BackendServer::Listener> BackendServer::MakeListener() {
    auto listener = std::make_unique<Listener>();
    httplib::Server& http = listener->http;
    http.new_task_queue = [threads = threads_]() -> httplib::TaskQueue* {
        if (threads == 0) return new OnTheListener;
        return new httplib::ThreadPool(threads);
    };
    http.set_payload_max_length(service_->config().bodyLimit);
    http.set_read_timeout(5, 0);
    // A client keeps its connection (and its thread) for many calls, as curl does.
    http.set_keep_alive_max_count(connections_ == Connections::KeepAlive ? 1000 : 1);
    // Headers and body leave in separate writes; without this each answer waits for a delayed ACK.
    http.set_tcp_nodelay(true);
    // cpp-httplib's own options add SO_REUSEPORT, with which a second server on a taken port starts and
    // quietly takes half of its calls. SO_REUSEADDR alone still lets a killed server restart on its port.
    http.set_socket_options([bound = listener.get()](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        bound->socket = socket;
    });
    Route(http);
    return listener;
}

void BackendServer::Route(httplib::Server& http) {
    http.Post(R"(/Client/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        ServiceRequest call{request.matches[1].str(), request.get_header_value("Content-Type"), std::nullopt,
                            request.body, request.remote_addr};
        if (request.has_header("X-Authorization")) call.ticket = request.get_header_value("X-Authorization");
        Answer(response, service_->Handle(call));
    });
    http.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!doctype html><title>wordgame-backend</title><p>wordgame-backend is running.</p>\n",
                             "text/html; charset=utf-8");
    });
    http.Get("/status", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"ok"})", jsonType);
    });
    http.Get("/remote-settings.json", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(service_->config().remoteSettings.dump(), jsonType);
    });
    // Errors the transport finds before a call runs still answer with an envelope.
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& request,
                                                                   httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (response.status == 413) {
            Answer(response, BackendService::ErrorReply(ApiError(errors::RequestTooLarge, "The request body is too large")));
        } else if (request.path.starts_with("/Client/")) {
            Answer(response, BackendService::ErrorReply(ApiError(errors::InvalidAPIEndpoint,
                                                                 "No API method " + request.method + " " + request.path)));
        } else {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
}

void BackendServer::Start(const std::string& host, int port) {
    httplib::Server& http = network_->http;
    int bound = port == 0 ? http.bind_to_any_port(host) : (http.bind_to_port(host, port) ? port : -1);
    if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    host_ = host;
    port_ = bound;
    Serve(*network_);
}

void BackendServer::StartLocal(const std::string& path) {
    // cpp-httplib copies the path into the address unchecked, and takes only an absolute one.
    if (!path.starts_with('/') || path.size() >= sizeof(sockaddr_un::sun_path))
        throw std::runtime_error("a Unix socket needs an absolute path of at most " +
                                 std::to_string(sizeof(sockaddr_un::sun_path) - 1) + " bytes: " + path);
    auto local = MakeListener();
    local->http.set_address_family(AF_UNIX);
    // Any port but 0, which would have cpp-httplib ask the socket for the port it was given.
    if (!local->http.bind_to_port(path, 1)) throw std::runtime_error("cannot listen on the Unix socket " + path);
    local_ = std::move(local);
    Serve(*local_);
}

void BackendServer::Serve(Listener& listener) {
    // cpp-httplib listens with a backlog of 5: a burst of new connections overflows it, and TCP's excess
    // wait for SYN retransmits (1 s, 3 s, ...) where a Unix socket's fail. A second listen() raises it.
    listen(listener.socket, SOMAXCONN);
    listener.thread = std::thread([&http = listener.http] { http.listen_after_bind(); });
    for (int tries = 0; tries < 500 && !listener.http.is_running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void BackendServer::Stop() {
    for (Listener* listener : {network_.get(), local_.get()}) {
        if (!listener || !listener->thread.joinable()) continue;
        listener->http.stop();
        listener->thread.join();
    }
}

std::string BackendServer::baseUrl() const {
    bool ipv6 = host_.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

}  // namespace backend
