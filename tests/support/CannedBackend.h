#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LocalHttpServer.h"

namespace testing_support {

// A stand-in backend on 127.0.0.1 for client tests: it answers each call
// with the next canned answer, or, with none left, with what `fallback`
// makes of the call; and it records every call it was sent.
class CannedBackend {
public:
    struct Answer {
        Answer(int status = 200, std::string body = {}, std::string contentType = "application/json",
               std::string retryAfter = {}, int delayMs = 0);
        int status;
        std::string body, contentType, retryAfter;
        int delayMs;
    };
    struct Call {
        std::string method, body, authorization, contentType;
    };

    CannedBackend();

    void Queue(Answer answer);
    // Answers a call when nothing is queued; by default a 500 error envelope.
    void Fallback(std::function<Answer(const Call&)> fallback);
    std::vector<Call> Calls();
    size_t CallCount(const std::string& method = {});
    std::string url() const { return local.url(); }

    // Envelopes.
    static std::string Success(const std::string& data);
    static std::string Failure(int code, const std::string& status, int errorCode, const std::string& name,
                               const std::string& message);

private:
    LocalHttpServer local;
    std::mutex mutex_;
    std::vector<Answer> answers_;
    std::vector<Call> calls_;
    std::function<Answer(const Call&)> fallback_;
};

}  // namespace testing_support
