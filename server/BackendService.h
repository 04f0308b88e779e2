#pragma once

#include <optional>
#include <string>

#include "server/BackendConfig.h"
#include "server/CallContext.h"
#include "server/RateLimiter.h"
#include "server/Storage.h"

namespace backend {

class ApiError;

struct ServiceRequest {
    std::string method;  // the {Method} of POST /Client/{Method}
    std::string contentType;
    std::optional<std::string> ticket;  // X-Authorization
    std::string body;
    std::string peer;  // the client's address, the rate limit's key before login
};

struct ServiceReply {
    int status = 200;
    std::string body;     // a success or an error envelope
    int retryAfter = 0;   // seconds, for a Retry-After header; 0 for none
};

// The protocol without the transport: one request in, one envelope out.
// Never throws; a fault inside a call answers UnknownError and is logged
// (without the request's ticket). Safe to use from many threads at once.
class BackendService {
public:
    BackendService(BackendConfig config, Storage& storage);

    ServiceReply Handle(const ServiceRequest& request);

    static ServiceReply ErrorReply(const ApiError& error);
    const BackendConfig& config() const { return config_; }

private:
    ServiceReply Dispatch(const ServiceRequest& request);
    std::string Authenticate(const ServiceRequest& request, std::int64_t now);
    void Throttle(const std::string& key, std::int64_t now);
    std::int64_t Now() const;

    BackendConfig config_;
    Storage& storage_;
    CallTable calls_;
    RateLimiter limiter_;
};

}  // namespace backend
