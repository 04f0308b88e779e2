/*
 * Plays the server's part for client tests: each POST to /Client/ plus a method name is recorded,
 * then answered from a queue or by a fallback function. The test thread fills the queue and reads
 * the records while the server's threads handle calls, so one mutex guards them all.
 */
#include "tests/support/CannedBackend.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

namespace testing_support {

CannedBackend::Answer::Answer(int status, std::string body, std::string contentType, std::string retryAfter,
                              int delayMs)
    : status(status),
      body(std::move(body)),
      contentType(std::move(contentType)),
      retryAfter(std::move(retryAfter)),
      delayMs(delayMs) {}

CannedBackend::CannedBackend() {
    fallback_ = [](const Call&) {
        return Answer{500, Failure(500, "InternalServerError", 1039, "UnknownError", "nothing canned")};
    };
    // Other paths and verbs don't match this route, so they are neither recorded nor given a
    // canned answer.
    local.server().Post(R"(/Client/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        Call call{req.matches[1], req.body, req.get_header_value("X-Authorization"), req.get_header_value("Content-Type")};
        Answer answer;
        {
            std::lock_guard lock(mutex_);
            // Recorded before any delay, so a test can see a call whose client gave up waiting.
            calls_.push_back(call);
            if (answers_.empty()) {
                // Runs with the mutex held, so a fallback must not call Queue, Calls or CallCount
                // on this object; it would lock the mutex twice.
                answer = fallback_(call);
            } else {
                answer = answers_.front();
                answers_.erase(answers_.begin());
            }
        }
        // Sleeps after the lock is released, so a slow answer doesn't hold up other calls or the
        // test.
        if (answer.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        res.status = answer.status;
        if (!answer.retryAfter.empty()) res.set_header("Retry-After", answer.retryAfter);
        res.set_content(answer.body, answer.contentType.c_str());
    });
}

void CannedBackend::Queue(Answer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

void CannedBackend::Fallback(std::function<Answer(const Call&)> fallback) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(fallback);
}

std::vector<CannedBackend::Call> CannedBackend::Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

size_t CannedBackend::CallCount(const std::string& method) {
    std::lock_guard lock(mutex_);
    // An empty name counts calls to any method.
    if (method.empty()) return calls_.size();
    size_t count = 0;
    for (const auto& call : calls_) count += call.method == method;
    return count;
}

std::string CannedBackend::Success(const std::string& data) {
    // `data` is pasted in unescaped, so it must be valid JSON: "{}" gives
    // {"code":200,"status":"OK","data":{}}, and an empty string gives a malformed body.
    return R"({"code":200,"status":"OK","data":)" + data + "}";
}

std::string CannedBackend::Failure(int code, const std::string& status, int errorCode, const std::string& name,
                                   const std::string& message) {
    // Goes through the JSON library so that quotes in the message are escaped. `code` only fills
    // the envelope; the HTTP status is set separately in Answer.
    return nlohmann::json{{"code", code}, {"status", status}, {"error", name}, {"errorCode", errorCode},
                          {"errorMessage", message}}
        .dump();
}

}  // namespace testing_support
