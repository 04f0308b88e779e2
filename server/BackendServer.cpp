#include "server/BackendServer.h"

#include <chrono>
#include <functional>
#include <stdexcept>

#include <sys/socket.h>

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

BackendServer::BackendServer(BackendConfig config, std::unique_ptr<Storage> storage, size_t threads,
                             Connections connections)
    : storage_(std::move(storage)),
      service_(std::make_unique<BackendService>(std::move(config), *storage_)),
      http_(std::make_unique<httplib::Server>()) {
    if (threads == 0 && connections == Connections::KeepAlive)
        throw std::invalid_argument("a backend server without threads closes each call's connection: an idle "
                                    "keep-alive connection would hold its only thread");
    http_->new_task_queue = [threads]() -> httplib::TaskQueue* {
        if (threads == 0) return new OnTheListener;
        return new httplib::ThreadPool(threads);
    };
    http_->set_payload_max_length(service_->config().bodyLimit);
    http_->set_read_timeout(5, 0);
    // A client keeps its connection (and its thread) for many calls, as curl does.
    http_->set_keep_alive_max_count(connections == Connections::KeepAlive ? 1000 : 1);
    // Headers and body leave in separate writes; without this each answer waits for a delayed ACK.
    http_->set_tcp_nodelay(true);
    // cpp-httplib's own options add SO_REUSEPORT, with which a second server on a taken port starts and
    // quietly takes half of its calls. SO_REUSEADDR alone still lets a killed server restart on its port.
    http_->set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = socket;
    });
    Route();
}

BackendServer::~BackendServer() { Stop(); }

void BackendServer::Route() {
    http_->Post(R"(/Client/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
        ServiceRequest call{request.matches[1].str(), request.get_header_value("Content-Type"), std::nullopt,
                            request.body, request.remote_addr};
        if (request.has_header("X-Authorization")) call.ticket = request.get_header_value("X-Authorization");
        Answer(response, service_->Handle(call));
    });
    http_->Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!doctype html><title>wordgame-backend</title><p>wordgame-backend is running.</p>\n",
                             "text/html; charset=utf-8");
    });
    http_->Get("/status", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"ok"})", jsonType);
    });
    http_->Get("/remote-settings.json", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(service_->config().remoteSettings.dump(), jsonType);
    });
    // Errors the transport finds before a call runs still answer with an envelope.
    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& request,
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
    int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    host_ = host;
    port_ = bound;
    // cpp-httplib listens with a backlog of 5, so a burst of new connections overflows it and the excess
    // wait for SYN retransmits (1 s, 3 s, ...); a second listen() on the bound socket raises the backlog.
    listen(listenSocket_, SOMAXCONN);
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    for (int tries = 0; tries < 500 && !http_->is_running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void BackendServer::Stop() {
    if (!listener_.joinable()) return;
    http_->stop();
    listener_.join();
}

std::string BackendServer::baseUrl() const {
    bool ipv6 = host_.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

}  // namespace backend
