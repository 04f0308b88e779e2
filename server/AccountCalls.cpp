/*
 * Implements the account calls as free functions and enters them in the call table by name. The
 * handlers that use storage check their request fields first, then work through an AccountRecords
 * built on the session that Read or Write hands them, and return JSON or throw ApiError. Shared
 * helpers pick the account a request names and turn a missing one into an error. The link and
 * token handlers use no storage and end in an error.
 */
#include "server/AccountCalls.h"

#include <algorithm>

#include "server/AccountRecords.h"
#include "server/ApiError.h"
#include "server/PlayerPayload.h"

namespace backend {
namespace {

using nlohmann::json;
using Key = AccountRecords::AccountKey;

// The account a request names by PlayFabId, Username, Email or display name, in that order; none names the caller.
std::pair<Key, std::string> NamedAccount(const CallContext& call, const char* idField, const char* usernameField,
                                         const char* emailField, const char* displayNameField) {
    // The first field present decides and the others are ignored: a request with both a username
    // and an email is looked up by username alone.
    if (auto id = call.fields.Text(idField)) return {Key::Id, *id};
    if (auto name = call.fields.Text(usernameField)) return {Key::Username, *name};
    if (auto email = call.fields.Text(emailField)) return {Key::Email, *email};
    if (auto name = call.fields.Text(displayNameField)) return {Key::DisplayName, *name};
    return {Key::Id, ""};
}

// Turns an empty lookup into AccountNotFound, so callers receive a complete Account and need no
// check of their own.
Account RequireAccount(AccountRecords& records, Key key, const std::string& value) {
    auto account = records.FindAccount(key, value);
    if (!account) throw ApiError(errors::AccountNotFound, "Account not found");
    return *account;
}

json GetAccountInfo(CallContext& call) {
    auto [key, value] = NamedAccount(call, "PlayFabId", "Username", "Email", "TitleDisplayName");
    // With no field given, the key is already Id, so putting the caller's id here makes the lookup
    // below find the caller.
    if (value.empty()) value = call.accountId;
    return call.storage.Read([&](SqlSession& session) {
        AccountRecords records(session);
        Account account = RequireAccount(records, key, value);
        // The last argument tells the payload builder whether the callers are looking at their own
        // account.
        return json{{"AccountInfo", PlayerPayload::AccountInfo(records, account, account.id == call.accountId)}};
    });
}

json UpdateUserTitleDisplayName(CallContext& call) {
    std::string name = call.fields.RequiredText("DisplayName");
    call.fields.CheckLength("DisplayName", name, 3, 25);
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        // The name is looked up and set within one Write session. A name the caller already holds
        // passes, so sending the same name twice succeeds; a name held by another account is
        // refused.
        auto holder = records.FindAccount(Key::DisplayName, name);
        if (holder && holder->id != call.accountId) throw ApiError(errors::NameNotAvailable, "Name not available");
        records.SetDisplayName(call.accountId, name);
        return json{{"DisplayName", name}};
    });
}

json GetFriendsList(CallContext& call) {
    return call.storage.Read([&](SqlSession& session) {
        AccountRecords records(session);
        json friends = json::array();
        for (const auto& id : records.Friends(call.accountId)) {
            auto account = records.FindAccount(Key::Id, id);
            // A friend id that has no account is left out, so one stale entry does not fail the
            // whole list.
            if (!account) continue;
            json entry = {{"FriendPlayFabId", id}, {"Tags", json::array()}};
            // Names that are not set are omitted from the entry rather than sent as null.
            if (account->username) entry["Username"] = *account->username;
            if (account->displayName) entry["TitleDisplayName"] = *account->displayName;
            friends.push_back(entry);
        }
        return json{{"Friends", friends}};
    });
}

json AddFriend(CallContext& call) {
    auto [key, value] = NamedAccount(call, "FriendPlayFabId", "FriendUsername", "FriendEmail", "FriendTitleDisplayName");
    // GetAccountInfo takes an unnamed account to be the caller; here that makes no sense, so it is
    // refused.
    if (value.empty()) call.fields.Fail("FriendPlayFabId", "or another way to name the friend is required");
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        Account friendAccount = RequireAccount(records, key, value);
        // Compared after the lookup, because a username, email or display name gives an id only
        // once its account is found.
        if (friendAccount.id == call.accountId) call.fields.Fail("FriendPlayFabId", "names the player themselves");
        // Only the caller's list gains an entry; the friend's own list is not changed. A false
        // result means the entry was already there.
        if (!records.AddFriend(call.accountId, friendAccount.id))
            throw ApiError(errors::UsersAlreadyFriends, "Users are already friends");
        return json{{"Created", true}};
    });
}

json GetPlayFabIDsFromFacebookIDs(CallContext& call) {
    auto ids = call.fields.TextList("FacebookIDs");
    if (!ids) call.fields.Fail("FacebookIDs", "is required");
    if (ids->size() > 25) call.fields.Fail("FacebookIDs", "may hold at most 25 ids");
    return call.storage.Read([&](SqlSession& session) {
        AccountRecords records(session);
        json data = json::array();
        for (const auto& id : *ids) {
            auto account = records.FindLogin("facebook", id);
            // An id with no linked account stays in the answer with null, so Data has one entry
            // for each requested id, in request order, repeats included.
            data.push_back({{"FacebookId", id}, {"PlayFabId", account ? json(*account) : json(nullptr)}});
        }
        return json{{"Data", data}};
    });
}

// `kind` is the value stored in the login rows, while `platform` appears only in the error text.
// The link is checked under Read, so a caller without one gets the error before any Write begins.
// If the row has gone by the time of the Write, the delete matches nothing and the call still
// succeeds.
json Unlink(CallContext& call, const char* kind, const char* platform) {
    bool linked = call.storage.Read(
        [&](SqlSession& session) { return AccountRecords(session).LoginOf(call.accountId, kind).has_value(); });
    if (!linked) throw ApiError(errors::AccountNotLinked, std::string("No ") + platform + " account is linked");
    call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords(session).RemoveLogin(call.accountId, kind);
    });
    return json::object();
}

// The code is asked for first, so a request without it is reported as such instead of as an
// unverifiable link.
json LinkGoogleAccount(CallContext& call) {
    call.fields.RequiredText("ServerAuthCode");
    throw ApiError::Unverifiable(errors::InvalidGoogleToken, "Google");
}

json LinkGameCenterAccount(CallContext& call) {
    call.fields.RequiredText("GameCenterId");
    throw ApiError::Unverifiable(errors::GameCenterAuthenticationFailed, "Game Center");
}

json GetPhotonAuthenticationToken(CallContext& call) {
    call.fields.RequiredText("PhotonApplicationId");
    throw ApiError(errors::PhotonNotEnabledForTitle, "No multiplayer service is set up for this title");
}

}  // namespace

// Table entries take only a CallContext, so the two unlink calls wrap Unlink in lambdas that
// supply its kind and platform name.
void AccountCalls::Register(CallTable& calls) {
    calls["GetAccountInfo"] = {true, GetAccountInfo};
    calls["UpdateUserTitleDisplayName"] = {true, UpdateUserTitleDisplayName};
    calls["GetFriendsList"] = {true, GetFriendsList};
    calls["AddFriend"] = {true, AddFriend};
    calls["GetPlayFabIDsFromFacebookIDs"] = {true, GetPlayFabIDsFromFacebookIDs};
    calls["LinkGoogleAccount"] = {true, LinkGoogleAccount};
    calls["UnlinkGoogleAccount"] = {true, [](CallContext& call) { return Unlink(call, "google", "Google"); }};
    calls["LinkGameCenterAccount"] = {true, LinkGameCenterAccount};
    calls["UnlinkGameCenterAccount"] = {true,
                                        [](CallContext& call) { return Unlink(call, "gamecenter", "Game Center"); }};
    calls["GetPhotonAuthenticationToken"] = {true, GetPhotonAuthenticationToken};
}

}  // namespace backend
