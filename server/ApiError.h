/*
 * Carries a failed call's answer as an exception. An ErrorKind constant supplies the code, name
 * and HTTP status, and ApiError adds the message and optional JSON details. BackendService::Handle
 * catches what a call throws and ErrorReply writes it as the envelope; BackendServer also passes
 * ErrorReply errors it builds without throwing.
 */
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {

// One error of the protocol: its code, its name and the HTTP status it travels with.
struct ErrorKind {
    // Sent as "errorCode"; the envelope's own "code" field holds httpStatus instead.
    int code;
    // Not owned: the text must outlive each copy of the kind, which the string literals below do.
    const char* name;
    int httpStatus;
};

namespace errors {
inline constexpr ErrorKind InvalidParams{1000, "InvalidParams", 400};
inline constexpr ErrorKind AccountNotFound{1001, "AccountNotFound", 400};
inline constexpr ErrorKind InvalidUsernameOrPassword{1003, "InvalidUsernameOrPassword", 400};
inline constexpr ErrorKind InvalidTitleId{1004, "InvalidTitleId", 400};
inline constexpr ErrorKind EmailAddressNotAvailable{1006, "EmailAddressNotAvailable", 400};
inline constexpr ErrorKind UsernameNotAvailable{1009, "UsernameNotAvailable", 400};
inline constexpr ErrorKind AccountAlreadyLinked{1011, "AccountAlreadyLinked", 400};
inline constexpr ErrorKind InvalidFacebookToken{1013, "InvalidFacebookToken", 400};
inline constexpr ErrorKind AccountNotLinked{1014, "AccountNotLinked", 400};
inline constexpr ErrorKind InvalidGoogleToken{1026, "InvalidGoogleToken", 400};
// BackendService::Handle answers with this for an exception that is not an ApiError.
inline constexpr ErrorKind UnknownError{1039, "UnknownError", 500};
inline constexpr ErrorKind ItemNotFound{1047, "ItemNotFound", 400};
inline constexpr ErrorKind InvalidVirtualCurrency{1051, "InvalidVirtualCurrency", 400};
inline constexpr ErrorKind WrongVirtualCurrency{1052, "WrongVirtualCurrency", 400};
inline constexpr ErrorKind WrongPrice{1053, "WrongPrice", 400};
inline constexpr ErrorKind NameNotAvailable{1058, "NameNotAvailable", 400};
inline constexpr ErrorKind InsufficientFunds{1059, "InsufficientFunds", 400};
inline constexpr ErrorKind NoRemainingUses{1062, "NoRemainingUses", 400};
inline constexpr ErrorKind InvalidRequest{1071, "InvalidRequest", 400};
// Shares its code and name with InvalidRequest, so a client can tell the two apart only by the
// HTTP status, 413 against 400.
inline constexpr ErrorKind RequestTooLarge{1071, "InvalidRequest", 413};
inline constexpr ErrorKind NotAuthenticated{1074, "NotAuthenticated", 401};
inline constexpr ErrorKind APINotEnabledForGameClientAccess{1082, "APINotEnabledForGameClientAccess", 403};
inline constexpr ErrorKind InvalidSessionTicket{1100, "InvalidSessionTicket", 401};
inline constexpr ErrorKind InvalidAPIEndpoint{1131, "InvalidAPIEndpoint", 404};
inline constexpr ErrorKind PhotonNotEnabledForTitle{1139, "PhotonNotEnabledForTitle", 400};
inline constexpr ErrorKind InvalidContentType{1144, "InvalidContentType", 400};
inline constexpr ErrorKind UsersAlreadyFriends{1183, "UsersAlreadyFriends", 400};
// BackendService throws this as a subclass that also carries the seconds to wait.
inline constexpr ErrorKind APIClientRequestRateLimitExceeded{1199, "APIClientRequestRateLimitExceeded", 429};
inline constexpr ErrorKind GameCenterAuthenticationFailed{1429, "GameCenterAuthenticationFailed", 400};
}  // namespace errors

// Thrown by a call to answer with the protocol's error envelope.
class ApiError : public std::runtime_error {
public:
    // The message reaches the client as "errorMessage", so it must hold nothing internal. Details
    // left null keep "errorDetails" out of the envelope.
    ApiError(const ErrorKind& kind, const std::string& message, nlohmann::json details = nullptr)
        : std::runtime_error(message), kind_(kind), details_(std::move(details)) {}

    const ErrorKind& kind() const { return kind_; }
    const nlohmann::json& details() const { return details_; }

    // InvalidParams naming one field, the shape the client reads ("Password": ["..."]).
    static ApiError BadField(const std::string& field, const std::string& problem) {
        // BadField("Password", "is too short") gives {"Password": ["Password is too short"]}: the
        // field is both the key and the start of the text.
        return ApiError(errors::InvalidParams, "Invalid input parameters",
                        nlohmann::json{{field, nlohmann::json::array({field + " " + problem})}});
    }

    // A platform sign-in or link: without the platform's verifier its token proves nothing.
    static ApiError Unverifiable(const ErrorKind& kind, const std::string& platform) {
        // The caller picks the kind, so each platform can answer with its own error code under the
        // same wording.
        return ApiError(kind, platform + " sign-in cannot be verified: this server has no " + platform + " verifier");
    }

private:
    // A copy, so the exception does not depend on the lifetime of the kind it was built from.
    ErrorKind kind_;
    nlohmann::json details_;
};

}  // namespace backend
