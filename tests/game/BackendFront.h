#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LocalHttpServer.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// What the front does to the calls that reach it.
enum class Fault {
    None,
    Garbage,   // 200 with a body that is not JSON
    HtmlPage,  // a proxy's 502 page
    CutShort,  // the server's answer, its connection closed halfway through the body
    Busy,      // 503 with the service's error envelope
    Slow,      // the server's answer, late
    Canned,    // the answer given to ArmAnswer
};

// A front on 127.0.0.1 before our backend server: it passes each call through
// and records it, or, while a fault is armed, meets the next calls with what
// the server itself does not produce.
class BackendFront {
public:
    struct Call {
        std::string method, body, authorization, answer;
    };

    explicit BackendFront(std::string serverUrl);

    // The next `calls` calls (of `method` only, when given) meet `fault`.
    void Arm(Fault fault, int calls = 1, std::string method = {});
    // The next call gets this answer.
    void ArmAnswer(int status, std::string body);
    // How late a Slow answer comes.
    void SlowBy(int milliseconds);
    std::vector<Call> Calls();
    int CallCount(const std::string& method);
    std::string url() const { return local_.url(); }

private:
    struct Armed {
        Fault fault;
        int cannedStatus;
        std::string cannedBody;
        int slowMilliseconds;
    };

    // Records the call as number `call`; the fault it meets, if any.
    std::optional<Armed> Next(const std::string& method, const httplib::Request& request, size_t& call);
    void Serve(const std::string& method, const httplib::Request& request, httplib::Response& response);
    void Forward(const std::string& method, const httplib::Request& request, httplib::Response& response) const;
    void Record(size_t call, const httplib::Response& response);

    std::string serverUrl_;
    std::mutex mutex_;
    Fault fault_ = Fault::None;
    int armed_ = 0;
    std::string armedMethod_;
    int cannedStatus_ = 200;
    std::string cannedBody_;
    int slowMilliseconds_ = 1000;
    std::vector<Call> calls_;
    LocalHttpServer local_;  // last: its threads stop before the rest goes
};

}  // namespace testing_support
