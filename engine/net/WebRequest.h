#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// One HTTP or HTTPS request, run by the engine's single web worker thread
// (libcurl's multi interface). Game code stays single-threaded: everything of
// this class is used on the main thread, and the outcome arrives through the
// main-thread queue of the world current at Send, at the start of a frame. That
// post is also what wakes a main loop that sleeps.
//
// Always on: TLS peer and host verification with TLS 1.2 or newer; http and
// https only, redirects included; at most `maxRedirects` redirects; a timeout
// for the whole transfer. A body longer than `maxResponseBytes` is cut there,
// and the request still counts as done and successful (`truncated()` tells).
// Nothing cancels a sent request: a sender that stops waiting (abandons it)
// leaves it to run to its end, and the outcome goes to whoever still holds it.
// A request whose world has ended is dropped unseen.
//
//     auto request = WebRequest::Get(url);
//     request->Send();
//     co_await WaitForWebRequest{request};
//     if (request->result() == WebRequest::Result::Success) Use(request->text());
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,       // not sent, or sent and not yet done
        Success,          // a response with a status below 400
        ConnectionError,  // no response: refused, unresolved, timed out, TLS refused, scheme not allowed...
        ProtocolError,    // a response with a status of 400 or more; its body is kept
    };
    using Completion = std::function<void(WebRequest&)>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    // Settings, read when the request is sent.
    double timeout = 30;  // seconds for the whole transfer, connecting included
    size_t maxResponseBytes = size_t(4) << 20;
    long maxRedirects = 5;
    void SetRequestHeader(std::string name, std::string value);

    // Starts the request; a request is sent once, later calls do nothing.
    // `onDone`, when given, runs on the main thread once the outcome is filled in.
    void Send(Completion onDone = {});

    bool isDone() const { return outcome_.result != Result::InProgress; }
    Result result() const { return outcome_.result; }
    // Empty on success; otherwise what went wrong, for a log line.
    const std::string& error() const { return outcome_.error; }
    long responseCode() const { return outcome_.responseCode; }  // 0 without a response
    const std::string& text() const { return outcome_.text; }
    bool truncated() const { return outcome_.truncated; }
    // The last response's header of that name (any letter case); empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // What the worker hands back; filled on the worker thread, applied on the main thread.
    struct Outcome {
        Result result = Result::InProgress;
        std::string error;
        long responseCode = 0;
        std::string text;
        bool truncated = false;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    WebRequest(std::string method, std::string url);

private:
    friend class WebRequestWorker;
    void Complete(Outcome outcome);

    std::string method_;
    std::string url_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    bool sent_ = false;
    Completion onDone_;

    Outcome outcome_;
};

// Resumes a routine in the first frame in which the request is done.
struct WaitForWebRequest : WaitUntilPosted {
    explicit WaitForWebRequest(std::shared_ptr<WebRequest> request)
        : WaitUntilPosted{{[request = std::move(request)] { return request->isDone(); }}} {}
};

}  // namespace engine
