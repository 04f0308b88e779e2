/*
 * Sends typed calls to the game backend and turns each answer into one success or one failure. A
 * public method, generated by a macro, passes its request as JSON to Call, which wraps the typed
 * callbacks in one untyped callback for Send. Send either posts the request or queues a failure,
 * and Answer sorts the finished request into data or an error. Call's wrapper then decodes the
 * data and runs the caller's callback. The session ticket and the per-call waiting times are
 * shared state: answers write them and later sends read them.
 */
#include "sdk/backend/BackendClient.h"

#include <chrono>
#include <map>
#include <memory>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace sdk {
namespace {

using Clock = std::chrono::steady_clock;
using Deliver = std::function<void(const Json* data, const BackendError* error)>;

// The waiting times use the steady clock, so changing the device's date neither shortens nor
// extends them. The transparent comparator lets Send look up a plain C string without building a
// std::string.
struct ClientState {
    BackendClient::Settings settings;
    std::string sessionTicket;  // memory only, never logged
    std::map<std::string, Clock::time_point, std::less<>> notBefore;  // per call, after a 429
};

ClientState state;

// A reset also returns the settings to their defaults, so the title id and base URL have to be set
// again before the next call.
[[maybe_unused]] const bool resetRegistered =
    (engine::StaticState::RegisterReset([] { state = ClientState{}; }), true);

BackendError MakeError(const std::string& method, int httpCode, int code, std::string name, std::string message) {
    BackendError error;
    error.apiEndpoint = "/Client/" + method;
    error.httpCode = httpCode;
    error.errorCode = code;
    error.error = std::move(name);
    error.errorMessage = std::move(message);
    return error;
}

// The message gives the body's size, not its text, so a login answer's session ticket does not end
// up in it.
BackendError Unreadable(const std::string& method, const engine::WebRequest& request, std::string_view why) {
    return MakeError(method, int(request.responseCode()), BackendError::UnknownError, "UnknownError",
                     fmt::format("the backend's answer to {} is not readable (HTTP {}, {} bytes{}): {}", method,
                                 request.responseCode(), request.text().size(),
                                 request.truncated() ? ", cut short" : "", why));
}

// Fails a call that never went out, later, as every outcome arrives.
void FailLater(Deliver deliver, BackendError error) {
    // The queued task owns the error, so the pointer passed to deliver is valid only during that
    // call.
    engine::World::current().mainThread().Post(
        [deliver = std::move(deliver), error = std::move(error)] { deliver(nullptr, &error); });
}

// The header wins over the envelope's field, and one second is used when neither gives a number.
// Retry-After may also be an HTTP date; stod throws on its leading weekday, and the lookup moves
// on to the envelope.
double RetryAfterSeconds(const engine::WebRequest& request, const Json* envelope) {
    std::string header = request.GetResponseHeader("Retry-After");
    try {
        if (!header.empty()) return std::stod(header);
    } catch (const std::exception&) {
    }
    if (envelope && envelope->contains("retryAfterSeconds") && envelope->at("retryAfterSeconds").is_number())
        return envelope->at("retryAfterSeconds").get<double>();
    return 1;
}

// Throws when errorCode is missing or a field has the wrong type; Answer catches that and reports
// the answer as unreadable. A missing code field falls back to the HTTP status.
BackendError ReadErrorEnvelope(const std::string& method, const engine::WebRequest& request, const Json& envelope) {
    BackendError error = MakeError(method, envelope.value("code", int(request.responseCode())),
                                   envelope.at("errorCode").get<int>(), envelope.value("error", std::string()),
                                   envelope.value("errorMessage", std::string()));
    error.httpStatus = envelope.value("status", std::string());
    if (auto details = envelope.find("errorDetails"); details != envelope.end() && details->is_object()) {
        // Makes the details present even if the object has no fields, which differs from an answer
        // without details.
        error.errorDetails.emplace();
        for (const auto& [field, messages] : details->items()) {
            // Each field ends up as a list of strings. The messages ["too short", 5] become "too
            // short" and "5", and a single string becomes a list of one.
            auto& list = (*error.errorDetails)[field];
            if (messages.is_array())
                for (const auto& message : messages) list.push_back(message.is_string() ? message.get<std::string>() : message.dump());
            else
                list.push_back(messages.is_string() ? messages.get<std::string>() : messages.dump());
        }
    }
    return error;
}

// Turns a finished request into the envelope's data or a failure.
void Answer(const std::string& method, const engine::WebRequest& request, const Deliver& deliver) {
    // Without a connection there is no body or status to read, so the HTTP code is 0. An HTTP
    // error status goes on to the parsing below, since its body may hold an error envelope.
    if (request.result() == engine::WebRequest::Result::ConnectionError) {
        BackendError error = MakeError(method, 0, BackendError::ServiceUnavailable, "ServiceUnavailable",
                                       fmt::format("no answer from the backend to {}: {}", method, request.error()));
        deliver(nullptr, &error);
        return;
    }
    // With exceptions turned off, a bad body gives a discarded value, which then fails the
    // is_object checks.
    Json envelope = Json::parse(request.text(), nullptr, false);
    // Done before the envelope is checked, so a 429 with an HTML body still starts the wait. After
    // "Retry-After: 30" on GetTime, only GetTime is held back for 30 seconds; other calls still go
    // out.
    if (request.responseCode() == 429) state.notBefore[method] = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(RetryAfterSeconds(request, envelope.is_object() ? &envelope : nullptr)));
    if (!envelope.is_object()) {
        BackendError error = Unreadable(method, request, "not a JSON object");
        deliver(nullptr, &error);
        return;
    }
    // An errorCode in the envelope marks a failure even when the HTTP status is 200.
    bool failed = request.responseCode() != 200 || envelope.contains("errorCode");
    if (!failed && envelope.contains("data") && envelope["data"].is_object()) {
        deliver(&envelope["data"], nullptr);
        return;
    }
    BackendError error;
    // A 500 answered with {} has no errorCode, so reading it throws and the caller gets
    // UnknownError with HTTP code 500.
    try {
        error = failed ? ReadErrorEnvelope(method, request, envelope) : Unreadable(method, request, "no data");
    } catch (const std::exception&) {
        error = Unreadable(method, request, "no error code");
    }
    // The session ends before the failure is delivered, so the caller's callback already sees
    // IsClientLoggedIn as false.
    if (error.IsTicketError()) BackendClient::ForgetSession();
    deliver(nullptr, &error);
}

}  // namespace

// Hands out the live settings. Send reads them for each call, so a change applies to calls made
// afterwards.
BackendClient::Settings& BackendClient::settings() { return state.settings; }

// Tells only whether a ticket is held. An expired one still counts as logged in until a call fails
// with a ticket error.
bool BackendClient::IsClientLoggedIn() { return !state.sessionTicket.empty(); }

void BackendClient::ForgetSession() { state.sessionTicket.clear(); }

void BackendClient::Send(const char* method, Json body, Access access, Deliver deliver) {
    // Checked before the rate limit, so a call that lacks a session reports NotAuthenticated even
    // while it is also being held back.
    if (access == Access::Session && state.sessionTicket.empty())
        return FailLater(std::move(deliver), MakeError(method, 0, BackendError::NotAuthenticated, "NotAuthenticated",
                                                       fmt::format("{} needs a logged-in session", method)));
    // An entry whose time has passed stays in the map but no longer blocks anything; the next 429
    // for that call overwrites it.
    if (auto found = state.notBefore.find(method); found != state.notBefore.end() && Clock::now() < found->second) {
        auto wait = std::chrono::duration<double>(found->second - Clock::now()).count();
        // Uses the same 429 status and error type as a refusal from the backend, though no request
        // was sent. The message tells the two apart.
        return FailLater(std::move(deliver),
                         MakeError(method, 429, BackendError::APIClientRequestRateLimitExceeded,
                                   "APIClientRequestRateLimitExceeded",
                                   fmt::format("{} not sent: the backend asked to wait {:.1f} s more", method, wait)));
    }
    // Written last, so the configured title id replaces any the request's JSON already contains.
    if (access == Access::Login) body["TitleId"] = state.settings.titleId;

    auto request = engine::WebRequest::Post(state.settings.baseUrl + "/Client/" + method, body.dump(),
                                            "application/json");
    if (access == Access::Session) request->SetRequestHeader("X-Authorization", state.sessionTicket);
    request->timeout = state.settings.timeout;
    request->Send([method = std::string(method), deliver = std::move(deliver)](engine::WebRequest& done) {
        Answer(method, done, deliver);
    });
}

// Keeps the typed part in a thin template, so Send and Answer handle only JSON. The definition can
// live in this source file because the method is private and used only by the macros below.
template <class Result>
void BackendClient::Call(const char* method, Json body, Access access, OnSuccess<Result> onSuccess,
                         OnFailure onFailure) {
    Send(method, std::move(body), access,
         [method = std::string(method), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
             const Json* data, const BackendError* error) {
             std::optional<BackendError> unreadable;
             if (data) {
                 Result result;
                 // Covers the decoding only, so an exception thrown by the caller's own callback
                 // is not mistaken for an unreadable answer.
                 try {
                     data->get_to(result);
                 } catch (const std::exception& problem) {
                     unreadable = MakeError(method, 200, BackendError::UnknownError, "UnknownError",
                                            fmt::format("the backend's answer to {} is not readable: {}", method,
                                                        problem.what()));
                 }
                 if (!unreadable) {
                     // The ticket is stored before onSuccess runs, so that callback can already
                     // make calls that need a session.
                     if constexpr (std::is_same_v<Result, LoginResult>) state.sessionTicket = result.SessionTicket;
                     if (onSuccess) onSuccess(result);
                     return;
                 }
                 // Points into the local optional, which lives until the end of this callback, so
                 // onFailure must copy whatever it wants to keep.
                 error = &*unreadable;
             }
             if (onFailure) onFailure(*error);
         });
}

// The name serves both as the C++ function and, as text, as the last part of the URL: AddFriend
// posts to "/Client/AddFriend". Renaming a function here therefore changes the request it sends.
#define BACKEND_CALL(Name, Request, Result, access)                                                        \
    void BackendClient::Name(const Request& request, OnSuccess<Result> onSuccess, OnFailure onFailure) { \
        Call<Result>(#Name, Json(request), access, std::move(onSuccess), std::move(onFailure));            \
    }
// For calls without a request record: they send an empty JSON object and need a session.
#define BACKEND_CALL_WITHOUT_FIELDS(Name, Result)                                     \
    void BackendClient::Name(OnSuccess<Result> onSuccess, OnFailure onFailure) {       \
        Call<Result>(#Name, Json::object(), Access::Session, std::move(onSuccess), std::move(onFailure)); \
    }

// Each row must match a declaration in the class. The access value decides whether the title id or
// the ticket is sent, and a result type of LoginResult makes Call store the ticket.
BACKEND_CALL(LoginWithAndroidDeviceID, LoginWithAndroidDeviceIDRequest, LoginResult, Access::Login)
BACKEND_CALL(LoginWithIOSDeviceID, LoginWithIOSDeviceIDRequest, LoginResult, Access::Login)
BACKEND_CALL(LoginWithCustomID, LoginWithCustomIDRequest, LoginResult, Access::Login)
BACKEND_CALL(LoginWithPlayFab, LoginWithPlayFabRequest, LoginResult, Access::Login)
BACKEND_CALL(LoginWithGameCenter, LoginWithGameCenterRequest, LoginResult, Access::Login)
BACKEND_CALL(LoginWithGoogleAccount, LoginWithGoogleAccountRequest, LoginResult, Access::Login)
BACKEND_CALL(LoginWithFacebook, LoginWithFacebookRequest, LoginResult, Access::Login)
BACKEND_CALL(GetAccountInfo, GetAccountInfoRequest, GetAccountInfoResult, Access::Session)
BACKEND_CALL(UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest, UpdateUserTitleDisplayNameResult,
             Access::Session)
BACKEND_CALL(GetFriendsList, GetFriendsListRequest, GetFriendsListResult, Access::Session)
BACKEND_CALL(AddFriend, AddFriendRequest, AddFriendResult, Access::Session)
BACKEND_CALL(GetPlayFabIDsFromFacebookIDs, GetPlayFabIDsFromFacebookIDsRequest, GetPlayFabIDsFromFacebookIDsResult,
             Access::Session)
BACKEND_CALL(LinkGoogleAccount, LinkGoogleAccountRequest, EmptyResult, Access::Session)
BACKEND_CALL_WITHOUT_FIELDS(UnlinkGoogleAccount, EmptyResult)
BACKEND_CALL(LinkGameCenterAccount, LinkGameCenterAccountRequest, EmptyResult, Access::Session)
BACKEND_CALL_WITHOUT_FIELDS(UnlinkGameCenterAccount, EmptyResult)
BACKEND_CALL(GetPhotonAuthenticationToken, GetPhotonAuthenticationTokenRequest, GetPhotonAuthenticationTokenResult,
             Access::Session)
BACKEND_CALL(ExecuteCloudScript, ExecuteCloudScriptRequest, ExecuteCloudScriptResult, Access::Session)
BACKEND_CALL(GetPlayerCombinedInfo, GetPlayerCombinedInfoRequest, GetPlayerCombinedInfoResult, Access::Session)
BACKEND_CALL(UpdateUserData, UpdateUserDataRequest, UpdateUserDataResult, Access::Session)
BACKEND_CALL(GetPlayerStatistics, GetPlayerStatisticsRequest, GetPlayerStatisticsResult, Access::Session)
BACKEND_CALL(GetCatalogItems, GetCatalogItemsRequest, GetCatalogItemsResult, Access::Session)
BACKEND_CALL_WITHOUT_FIELDS(GetTime, GetTimeResult)
BACKEND_CALL(GetTitleNews, GetTitleNewsRequest, GetTitleNewsResult, Access::Session)
BACKEND_CALL(PurchaseItem, PurchaseItemRequest, PurchaseItemResult, Access::Session)
BACKEND_CALL(ConsumeItem, ConsumeItemRequest, ConsumeItemResult, Access::Session)
BACKEND_CALL(AddUserVirtualCurrency, VirtualCurrencyRequest, ModifyUserVirtualCurrencyResult, Access::Session)
BACKEND_CALL(SubtractUserVirtualCurrency, VirtualCurrencyRequest, ModifyUserVirtualCurrencyResult, Access::Session)

#undef BACKEND_CALL
#undef BACKEND_CALL_WITHOUT_FIELDS

}  // namespace sdk
