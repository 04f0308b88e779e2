#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/AccountRecords.h"

namespace backend {

// Session tickets: 256 random bits from the OS, handed to the client once and
// kept only as their SHA-256, so a copy of the database opens no session.
class SessionTickets {
public:
    static std::string NewTicket();
    static void Store(AccountRecords& records, const std::string& ticket, const std::string& accountId,
                      std::int64_t expires);
    // The account of a ticket that is known and not expired.
    static std::optional<std::string> Resolve(AccountRecords& records, const std::string& ticket, std::int64_t now);
};

}  // namespace backend
