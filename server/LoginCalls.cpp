/*
 * Turns a device id, a custom id or a user name with its password into a session ticket, and lets
 * a signed-in account add that name and password. The id logins share LoginWith, which finds or
 * creates the account, while LoginWithPlayFab verifies a password first. Both paths end in
 * LoginResult, which stores the session and builds the reply. A login compares the request's title
 * with the server's before it touches storage.
 */
#include "server/LoginCalls.h"

#include <algorithm>
#include <cctype>

#include "server/AccountRecords.h"
#include "server/ApiError.h"
#include "server/PlayerPayload.h"
#include "server/Secrets.h"
#include "server/SessionTickets.h"
#include "server/TimeText.h"

namespace backend {
namespace {

using nlohmann::json;

// An outside identity that leads to an account.
struct Identity {
    const char* kind;         // the storage's login kind
    // FindLogin and AddLogin take this together with kind, so the same text sent as an Android id
    // and as a custom id makes two separate logins.
    std::string externalId;
    const char* origination;  // the account's origination when this login creates it
};

// Takes copies because it lowers both in place; "Ab1" and "aB1" match.
bool SameTitle(std::string a, std::string b) {
    auto lower = [](std::string& text) {
        // std::tolower needs a value in the range of unsigned char; a plain char may be negative
        // for bytes above 127, hence the parameter's type.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// A missing TitleId gets the same answer as a wrong one.
void CheckTitle(const CallContext& call) {
    auto title = call.fields.Text("TitleId");
    if (!title || !SameTitle(*title, call.config.titleId))
        throw ApiError(errors::InvalidTitleId, "Invalid title id: the request's TitleId is not this server's title",
                       json{{"TitleId", json::array({"must be " + call.config.titleId})}});
}

// Opens a session on the account and answers with the protocol's LoginResult.
json LoginResult(CallContext& call, AccountRecords& records, const Account& account, bool created,
                 const PlayerPayload::Request& info, bool wantsInfo) {
    std::string ticket = SessionTickets::NewTicket();
    // The time is in milliseconds and the lifetime in seconds: a lifetime of 3600 adds 3600000.
    std::int64_t expires = call.now + call.config.ticketLifetimeSeconds * 1000;
    // Clearing up at login keeps this account's outdated sessions from piling up.
    records.DeleteExpiredSessions(account.id, call.now);
    SessionTickets::Store(records, ticket, account.id, expires);
    // The account argument was read before this update, so LastLoginTime below still tells the
    // previous login, or TimeText::never when there was none.
    records.SetLastLogin(account.id, call.now);
    json result = {
        {"SessionTicket", ticket},
        {"PlayFabId", account.id},
        {"NewlyCreated", created},
        {"LastLoginTime", account.lastLogin ? TimeText::Format(*account.lastLogin) : TimeText::never},
        {"EntityToken",
         {{"EntityToken", Secrets::RandomHex(32)},
          {"TokenExpiration", TimeText::Format(expires)},
          {"Entity", {{"Id", account.id}, {"Type", "title_player_account"}, {"TypeString", "title_player_account"}}}}},
        {"SettingsForUser", {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}},
        {"TreatmentAssignment", {{"Variants", json::array()}, {"Variables", json::array()}}},
    };
    if (wantsInfo) {
        Account current = account;
        // The payload, unlike LastLoginTime, is to show the present login, so a copy of the
        // account gets the new time.
        current.lastLogin = call.now;
        json payload = PlayerPayload::Build(records, current, info, call.config, true);
        payload["PlayFabId"] = account.id;
        result["InfoResultPayload"] = payload;
    }
    return result;
}

// Lookup, creation and session share one Write; splitting them would let another request come
// between the lookup and the creation. The reply carries an info payload only if the request held
// InfoRequestParameters.
json LoginWith(CallContext& call, const Identity& identity) {
    CheckTitle(call);
    bool create = call.fields.Bool("CreateAccount").value_or(false);
    const json* infoParameters = call.fields.Object("InfoRequestParameters");
    PlayerPayload::Request info = PlayerPayload::ReadRequest(infoParameters);
    return call.storage.Write("", [&](SqlSession& session) {
        AccountRecords records(session);
        bool created = false;
        auto accountId = records.FindLogin(identity.kind, identity.externalId);
        if (!accountId) {
            // Creation has to be asked for: without CreateAccount, an unknown identity ends here
            // and nothing is stored.
            if (!create) throw ApiError(errors::AccountNotFound, "User not found");
            Account account;
            account.id = Secrets::NewId();
            account.created = call.now;
            account.origination = identity.origination;
            records.CreateAccount(account);
            records.AddLogin(identity.kind, identity.externalId, account.id);
            accountId = account.id;
            created = true;
        }
        // Reads the account by id even if it was created just above, so new and known accounts
        // reach LoginResult the same way, as stored.
        auto account = records.FindAccount(AccountRecords::AccountKey::Id, *accountId);
        if (!account) throw ApiError(errors::AccountNotFound, "User not found");
        return LoginResult(call, records, *account, created, info, infoParameters != nullptr);
    });
}

json LoginWithAndroidDeviceID(CallContext& call) {
    return LoginWith(call, {"android", call.fields.RequiredText("AndroidDeviceId"), "Android"});
}

json LoginWithIOSDeviceID(CallContext& call) {
    return LoginWith(call, {"ios", call.fields.RequiredText("DeviceId"), "IOS"});
}

json LoginWithCustomID(CallContext& call) {
    return LoginWith(call, {"custom", call.fields.RequiredText("CustomId"), "CustomId"});
}

// Works in three steps: a Read finds the account, the password is verified between the
// transactions, and a Write opens the session. An account that has no password hash is answered
// like a wrong password, as there is nothing to compare with.
json LoginWithPlayFab(CallContext& call) {
    CheckTitle(call);
    std::string username = call.fields.RequiredText("Username");
    std::string password = call.fields.RequiredText("Password");
    call.fields.CheckLength("Username", username, 3, 20);
    call.fields.CheckLength("Password", password, 6, 100);
    const json* infoParameters = call.fields.Object("InfoRequestParameters");
    PlayerPayload::Request info = PlayerPayload::ReadRequest(infoParameters);
    auto account = call.storage.Read([&](SqlSession& session) {
        return AccountRecords(session).FindAccount(AccountRecords::AccountKey::Username, username);
    });
    if (!account) throw ApiError(errors::AccountNotFound, "User not found");
    // The slow hash runs outside any transaction, so it holds no lock.
    if (!account->passwordHash || !Secrets::VerifyPassword(password, *account->passwordHash))
        throw ApiError(errors::InvalidUsernameOrPassword, "Invalid username or password");
    return call.storage.Write(account->id, [&](SqlSession& session) {
        AccountRecords records(session);
        // Time has passed since the Read, so the account is fetched again: it may be gone, and
        // LoginResult needs its current data.
        auto current = records.FindAccount(AccountRecords::AccountKey::Id, account->id);
        if (!current) throw ApiError(errors::AccountNotFound, "User not found");
        return LoginResult(call, records, *current, false, info, infoParameters != nullptr);
    });
}

// An empty name would pass, since all_of holds for an empty range; the caller's length check comes
// first. As '@' is refused, no user name can also pass the test for Email.
bool IsUsername(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

json AddUsernamePassword(CallContext& call) {
    std::string username = call.fields.RequiredText("Username");
    std::string password = call.fields.RequiredText("Password");
    std::string email = call.fields.RequiredText("Email");
    call.fields.CheckLength("Username", username, 3, 20);
    if (!IsUsername(username)) call.fields.Fail("Username", "may hold only letters, digits, '_', '-' and '.'");
    call.fields.CheckLength("Password", password, 6, 100);
    if (email.find('@') == std::string::npos) call.fields.Fail("Email", "must be an email address");
    // Hashed before the Write opens, so that the slow work holds no lock, as in LoginWithPlayFab.
    std::string hash = Secrets::HashPassword(password);
    call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        auto account = records.FindAccount(AccountRecords::AccountKey::Id, call.accountId);
        if (!account) throw ApiError(errors::AccountNotFound, "User not found");
        // The account's own name is tested first, so an account that has one gets
        // AccountAlreadyLinked even when it asks for the name it already holds.
        if (account->username) throw ApiError(errors::AccountAlreadyLinked, "The account already has a user name");
        // The tests for name and address stay in the same Write as SetCredentials; with a separate
        // Read, another request could take either one in between.
        if (records.FindAccount(AccountRecords::AccountKey::Username, username))
            throw ApiError(errors::UsernameNotAvailable, "Username not available");
        if (records.FindAccount(AccountRecords::AccountKey::Email, email))
            throw ApiError(errors::EmailAddressNotAvailable, "Email address not available");
        records.SetCredentials(call.accountId, username, email, hash);
    });
    return {{"Username", username}};
}

// A wrong title is reported before the platform's error. The function always throws; its json
// return type lets the lambdas below serve as handlers.
json PlatformLogin(CallContext& call, const ErrorKind& error, const char* platform) {
    CheckTitle(call);
    throw ApiError::Unverifiable(error, platform);
}

}  // namespace

// The first value of each entry is needsTicket: false for the logins, whose callers have no ticket
// yet, and true for AddUsernamePassword, which works on call.accountId.
void LoginCalls::Register(CallTable& calls) {
    calls["LoginWithAndroidDeviceID"] = {false, LoginWithAndroidDeviceID};
    calls["LoginWithIOSDeviceID"] = {false, LoginWithIOSDeviceID};
    calls["LoginWithCustomID"] = {false, LoginWithCustomID};
    calls["LoginWithPlayFab"] = {false, LoginWithPlayFab};
    calls["LoginWithGameCenter"] = {false, [](CallContext& call) {
                                        return PlatformLogin(call, errors::GameCenterAuthenticationFailed,
                                                             "Game Center");
                                    }};
    calls["LoginWithGoogleAccount"] = {
        false, [](CallContext& call) { return PlatformLogin(call, errors::InvalidGoogleToken, "Google"); }};
    calls["LoginWithFacebook"] = {
        false, [](CallContext& call) { return PlatformLogin(call, errors::InvalidFacebookToken, "Facebook"); }};
    calls["AddUsernamePassword"] = {true, AddUsernamePassword};
}

}  // namespace backend
