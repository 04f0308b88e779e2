#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// A failed backend call: the protocol's error envelope, or one the client
// makes itself when no readable answer came (see BackendClient).
struct BackendError {
    // The codes the client branches on, and the two it gives its own failures.
    enum Code : int {
        InvalidParams = 1000,
        AccountNotFound = 1001,
        AccountBanned = 1002,
        InvalidUsernameOrPassword = 1003,
        InvalidTitleId = 1004,
        InvalidUsername = 1007,
        UnknownError = 1039,         // the answer could not be read
        NotAuthenticated = 1074,
        InvalidSessionTicket = 1100,
        ServiceUnavailable = 1123,   // no answer at all
        ExpiredAuthToken = 1153,
        APIClientRequestRateLimitExceeded = 1199,
    };

    std::string apiEndpoint;  // "/Client/Method"
    int httpCode = 0;         // 0 when no answer arrived
    std::string httpStatus;
    std::string error;        // the code's name
    int errorCode = 0;
    std::string errorMessage;
    std::optional<std::map<std::string, std::vector<std::string>>> errorDetails;

    // The message, the call and every detail, for an error-level line.
    std::string GenerateErrorReport() const;
    // The codes after which the session ticket no longer counts.
    bool IsTicketError() const;
};

}  // namespace sdk
