/*
 * Makes random tickets and stores or finds their sessions by SHA-256. Store and Resolve must hash
 * alike, or no stored ticket is found.
 */
#include "server/SessionTickets.h"

#include "server/Secrets.h"

namespace backend {

std::string SessionTickets::NewTicket() { return Secrets::RandomHex(32); }

void SessionTickets::Store(AccountRecords& records, const std::string& ticket, const std::string& accountId,
                           std::int64_t expires) {
    records.AddSession(Secrets::Sha256Hex(ticket), accountId, expires);
}

std::optional<std::string> SessionTickets::Resolve(AccountRecords& records, const std::string& ticket,
                                                   std::int64_t now) {
    auto session = records.FindSession(Secrets::Sha256Hex(ticket));
    // The end is exclusive: a session whose expires equals now is already over.
    if (!session || session->expires <= now) return std::nullopt;
    return session->accountId;
}

}  // namespace backend
