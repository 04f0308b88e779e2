/*
 * Stands between the client and the real server: it records each call to a client method, then
 * forwards it or answers with the armed fault. Requests are handled on the HTTP server's threads
 * while a test arms faults and reads the record, so the shared state is guarded by `mutex_`, which
 * is not held during a sleep or a forward. A call is listed on arrival and its answer filled in
 * later, so an empty answer can mean one still under way.
 */
#include "tests/game/BackendFront.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace testing_support {
namespace {

// Sends half the body that `response` holds and then closes the connection.
void CutHalfway(httplib::Response& response) {
    // The provider runs after the handler has returned, so it shares ownership of the text. The
    // full size is announced but half is written: for 100 bytes the client gets 50, and returning
    // false then ends the connection.
    auto body = std::make_shared<std::string>(std::move(response.body));
    response.body.clear();
    response.set_content_provider(body->size(), "application/json", [body](size_t, size_t, httplib::DataSink& sink) {
        sink.write(body->data(), body->size() / 2);
        return false;
    });
}

}  // namespace

BackendFront::BackendFront(std::string serverUrl) : serverUrl_(std::move(serverUrl)) {
    local_.server().Post(R"(/Client/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request.matches[1], request, response);
    });
}

// Replaces whatever was armed before. The fault meets the next `calls` calls of `method`, or of
// any method if it is empty; other calls pass through and do not use up the count.
void BackendFront::Arm(Fault fault, int calls, std::string method) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
    armed_ = calls;
    armedMethod_ = std::move(method);
}

void BackendFront::ArmAnswer(int status, std::string body) {
    // Arm locks `mutex_` itself, so it is called before the lock here and not under it.
    Arm(Fault::Canned);
    std::lock_guard lock(mutex_);
    cannedStatus_ = status;
    cannedBody_ = std::move(body);
}

void BackendFront::SlowBy(int milliseconds) {
    std::lock_guard lock(mutex_);
    slowMilliseconds_ = milliseconds;
}

std::vector<BackendFront::Call> BackendFront::Calls() {
    // Returns a copy made under the lock, so a caller can walk through it while new calls are
    // added.
    std::lock_guard lock(mutex_);
    return calls_;
}

int BackendFront::CallCount(const std::string& method) {
    std::lock_guard lock(mutex_);
    int count = 0;
    // Counts arrivals, including calls that met a fault or are not answered yet.
    for (const auto& call : calls_) count += call.method == method;
    return count;
}

std::optional<BackendFront::Armed> BackendFront::Next(const std::string& method, const httplib::Request& request,
                                                     size_t& call) {
    std::lock_guard lock(mutex_);
    // Handed back as an index, because a reference into the vector could dangle once another call
    // is added.
    call = calls_.size();
    calls_.push_back({method, request.body, request.get_header_value("X-Authorization"), ""});
    if (armed_ == 0 || (!armedMethod_.empty() && armedMethod_ != method)) return std::nullopt;
    --armed_;
    // A copy, so Serve can sleep or forward without the lock and a later Arm does not change this
    // call.
    return Armed{fault_, cannedStatus_, cannedBody_, slowMilliseconds_};
}

void BackendFront::Serve(const std::string& method, const httplib::Request& request, httplib::Response& response) {
    size_t call = 0;
    auto armed = Next(method, request, call);
    switch (armed ? armed->fault : Fault::None) {
        case Fault::None: Forward(method, request, response); break;
        case Fault::Garbage: response.set_content("%%% not json", "application/json"); break;
        case Fault::HtmlPage:
            response.status = 502;
            response.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
            break;
        case Fault::Busy:
            response.status = 503;
            response.set_content(R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable",)"
                                 R"("errorCode":1123,"errorMessage":"The service is busy"})",
                                 "application/json");
            break;
        case Fault::Canned:
            response.status = armed->cannedStatus;
            response.set_content(armed->cannedBody, "application/json");
            break;
        case Fault::Slow:
            // Sleeps before forwarding, so the server still gets the call even if the client has
            // stopped waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(armed->slowMilliseconds));
            Forward(method, request, response);
            break;
        case Fault::CutShort:
            Forward(method, request, response);
            // Recorded before the cut, which empties the body; the return then skips the Record
            // below, which would overwrite the answer with nothing.
            Record(call, response);
            return CutHalfway(response);
    }
    Record(call, response);
}

void BackendFront::Record(size_t call, const httplib::Response& response) {
    std::lock_guard lock(mutex_);
    calls_[call].answer = response.body;
}

void BackendFront::Forward(const std::string& method, const httplib::Request& request,
                           httplib::Response& response) const {
    // A client for each call and no changed members, so calls can be forwarded side by side
    // without the lock.
    httplib::Client server(serverUrl_);
    httplib::Headers headers;
    if (request.has_header("X-Authorization"))
        headers.emplace("X-Authorization", request.get_header_value("X-Authorization"));
    auto answer = server.Post(("/Client/" + method).c_str(), headers, request.body,
                              request.get_header_value("Content-Type").c_str());
    if (!answer) {
        // A server that cannot be reached becomes a 500 with no body.
        response.status = 500;
        return;
    }
    response.status = answer->status;
    // Only this header and the content type are passed back; the client needs it to know how long
    // to hold off after a 429.
    if (answer->has_header("Retry-After")) response.set_header("Retry-After", answer->get_header_value("Retry-After"));
    response.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
}

}  // namespace testing_support
