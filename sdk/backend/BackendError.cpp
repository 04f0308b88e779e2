/*
 * Formats a backend failure as text and tells session-ending errors from the rest.
 */
#include "sdk/backend/BackendError.h"

#include <fmt/format.h>

namespace sdk {

// The first line reads like "/Client/GetTime UnknownError (7 500): text", with the error code
// before the HTTP code; each detail message adds its own line.
std::string BackendError::GenerateErrorReport() const {
    std::string report = fmt::format("{} {} ({} {}): {}", apiEndpoint, error, errorCode, httpCode, errorMessage);
    if (errorDetails)
        for (const auto& [field, messages] : *errorDetails)
            for (const auto& message : messages) report += fmt::format("\n{}: {}", field, message);
    return report;
}

bool BackendError::IsTicketError() const {
    return errorCode == NotAuthenticated || errorCode == InvalidSessionTicket || errorCode == ExpiredAuthToken;
}

}  // namespace sdk
