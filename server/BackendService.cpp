/*
 * Turns one client request into one reply, independent of the HTTP library. Handle runs Dispatch,
 * which finds the method in the table filled by the constructor, checks the body, resolves the
 * session ticket where needed, applies the rate limit and runs the handler. A step that refuses
 * the call throws an ApiError, and Handle makes the envelope from it through ErrorReply.
 */
#include "server/BackendService.h"

#include <chrono>

#include "server/AccountCalls.h"
#include "server/AccountRecords.h"
#include "server/ApiError.h"
#include "server/CloudScriptCalls.h"
#include "server/EconomyCalls.h"
#include "server/LoginCalls.h"
#include "server/PlayerDataCalls.h"
#include "server/SessionTickets.h"
#include "server/TitleCalls.h"

namespace backend {
namespace {

using nlohmann::json;

// Gives the envelope's "status" text; 400 and any status not listed become "BadRequest".
const char* StatusName(int status) {
    switch (status) {
        case 200: return "OK";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 413: return "PayloadTooLarge";
        case 429: return "TooManyRequests";
        case 500: return "InternalServerError";
        default: return "BadRequest";
    }
}

// The media type without parameters, lower case: "application/json; charset=utf-8" → "application/json".
std::string MediaType(const std::string& contentType) {
    // With no semicolon, find returns npos and substr keeps the whole text.
    std::string type = contentType.substr(0, contentType.find(';'));
    auto first = type.find_first_not_of(" \t");
    // Blank or missing types stop here, since the trim below needs a first character to start
    // from.
    if (first == std::string::npos) return "";
    type = type.substr(first, type.find_last_not_of(" \t") - first + 1);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Adds the wait to the error; ErrorReply recognises this type and reports the seconds to the
// client.
class RateLimited : public ApiError {
public:
    explicit RateLimited(int seconds)
        : ApiError(errors::APIClientRequestRateLimitExceeded, "The client has made too many calls; wait and retry"),
          seconds_(seconds) {}
    int seconds() const { return seconds_; }

private:
    int seconds_;
};

}  // namespace

// The limiter reads config_, not the parameter, which has been moved from by then. This relies on
// config_ being declared before limiter_, as members are initialised in declaration order.
BackendService::BackendService(BackendConfig config, Storage& storage)
    : config_(std::move(config)), storage_(storage), limiter_(config_.rateLimit) {
    LoginCalls::Register(calls_);
    AccountCalls::Register(calls_);
    PlayerDataCalls::Register(calls_);
    EconomyCalls::Register(calls_);
    TitleCalls::Register(calls_);
    CloudScriptCalls::Register(calls_);
}

ServiceReply BackendService::ErrorReply(const ApiError& error) {
    const ErrorKind& kind = error.kind();
    // "code" repeats the HTTP status, while "errorCode" holds the protocol's number: an expired
    // ticket gives 401 and 1100.
    json envelope = {{"code", kind.httpStatus},
                     {"status", StatusName(kind.httpStatus)},
                     {"error", kind.name},
                     {"errorCode", kind.code},
                     {"errorMessage", error.what()}};
    if (!error.details().is_null()) envelope["errorDetails"] = error.details();
    ServiceReply reply{kind.httpStatus, "", 0};
    // Works only while the error is passed by reference; a copy into a plain ApiError would lose
    // the seconds.
    if (auto limited = dynamic_cast<const RateLimited*>(&error)) {
        envelope["retryAfterSeconds"] = limited->seconds();
        reply.retryAfter = limited->seconds();
    }
    // Invalid UTF-8, perhaps echoed from a request, is replaced rather than thrown on. A throw
    // here would escape Handle, which calls this from its catch blocks.
    reply.body = envelope.dump(-1, ' ', false, json::error_handler_t::replace);
    return reply;
}

ServiceReply BackendService::Handle(const ServiceRequest& request) {
    try {
        return Dispatch(request);
    } catch (const ApiError& error) {
        return ErrorReply(error);
    } catch (const std::exception& error) {
        // The real cause goes to the log only; the client gets a fixed message.
        if (config_.log) config_.log("Client/" + request.method + " failed: " + error.what());
        return ErrorReply(ApiError(errors::UnknownError, "The server could not complete the call"));
    }
}

ServiceReply BackendService::Dispatch(const ServiceRequest& request) {
    auto call = calls_.find(request.method);
    if (call == calls_.end()) throw ApiError(errors::InvalidAPIEndpoint, "No API method Client/" + request.method);
    if (MediaType(request.contentType) != "application/json")
        throw ApiError(errors::InvalidContentType, "Content-Type must be application/json");
    // Checked before parsing, so an oversized body costs no parse. A body of exactly bodyLimit
    // bytes passes.
    if (request.body.size() > config_.bodyLimit)
        throw ApiError(errors::RequestTooLarge, "The request body is over " + std::to_string(config_.bodyLimit) + " bytes");
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) throw ApiError(errors::InvalidRequest, "The request body is not valid JSON");
    if (!body.is_object()) throw ApiError(errors::InvalidParams, "The request body must be a JSON object");

    // Read once, so the ticket check, the rate limit and the handler all see the same time.
    std::int64_t now = Now();
    std::string accountId = call->second.needsTicket ? Authenticate(request, now) : "";
    // Calls that need no ticket are counted by peer address. The prefixes keep an address and an
    // account id with the same text from sharing a count.
    Throttle(accountId.empty() ? "address " + request.peer : "account " + accountId, now);
    CallContext context{body, RequestFields(body), accountId, now, storage_, config_};
    // A handler reports failure by throwing; whatever it returns is sent as a success.
    json data = call->second.handler(context);
    json envelope = {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
    return {200, envelope.dump(-1, ' ', false, json::error_handler_t::replace), 0};
}

std::string BackendService::Authenticate(const ServiceRequest& request, std::int64_t now) {
    // A missing header and an empty one both count as not signed in, apart from a ticket that
    // resolves to no account.
    if (!request.ticket || request.ticket->empty())
        throw ApiError(errors::NotAuthenticated, "This API method requires a session ticket (X-Authorization)");
    auto account = storage_.Read([&](SqlSession& session) {
        AccountRecords records(session);
        return SessionTickets::Resolve(records, *request.ticket, now);
    });
    if (!account) throw ApiError(errors::InvalidSessionTicket, "The session ticket is unknown or has expired");
    return *account;
}

void BackendService::Throttle(const std::string& key, std::int64_t now) {
    // Zero or a negative rate turns limiting off, and the limiter is not touched.
    if (config_.rateLimit <= 0) return;
    // Take returns 0 to let the call through, otherwise the seconds to wait.
    if (int wait = limiter_.Take(key, now)) throw RateLimited(wait);
}

std::int64_t BackendService::Now() const {
    // A configured clock replaces the system's and must also count milliseconds since 1970.
    if (config_.clock) return config_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace backend
