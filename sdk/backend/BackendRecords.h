/*
 * Plain data types for the backend's calls: a request is filled by the caller and turned into
 * JSON, a result is filled from the answer's JSON. The conversions are free functions declared at
 * the end, in the types' namespace because nlohmann::json looks them up there. A plain member
 * keeps its default when the answer lacks it, so "" or 0 may mean "not sent", while std::optional
 * keeps the difference. The wire keys are spelled out in BackendRecords.cpp, so a new field needs
 * a line there too, and renaming a member alone does not change the protocol.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/backend/DateTime.h"

namespace sdk {

// The protocol's requests and results, field names as on the wire. Results
// keep the answer's order where callers walk them (balances, user data).
// Only the fields the game uses, or that a request needs, are modelled.

using Json = nlohmann::ordered_json;
// Name and value pairs in arrival order. Finding a name means walking the list, and nothing in the
// type keeps names unique.
template <class T>
using InOrder = std::vector<std::pair<std::string, T>>;

// The reader insists on Id and accepts a missing Type.
struct EntityKey {
    std::string Id, Type;
};

// The expiry and the entity may be absent even when the token is there, so test them before use.
struct EntityTokenResponse {
    std::string EntityToken;
    std::optional<DateTime> TokenExpiration;
    std::optional<EntityKey> Entity;
};

struct UserTitleInfo {
    std::string DisplayName, Origination;
    std::optional<DateTime> Created, FirstLogin, LastLogin;
    // Also false when the answer says nothing about a ban.
    bool isBanned = false;
};

struct UserAccountInfo {
    std::string PlayFabId, Username;
    std::optional<DateTime> Created;
    std::optional<UserTitleInfo> TitleInfo;
    // Read from one small nested record per linked account; empty when the answer holds no such
    // id.
    std::string CustomId, AndroidDeviceId, IosDeviceId, FacebookId, GameCenterId, GoogleId;
};

struct ItemInstance {
    std::string ItemId, ItemInstanceId, ItemClass, DisplayName, CatalogVersion, UnitCurrency;
    std::uint32_t UnitPrice = 0;
    // Empty when the answer gives no count, while 0 is a count the backend sent.
    std::optional<std::int32_t> RemainingUses;
    std::optional<DateTime> PurchaseDate;
    std::map<std::string, std::string> CustomData;
};

struct CatalogItem {
    std::string ItemId, ItemClass, CatalogVersion, DisplayName, Description;
    // Unsigned here, while PurchaseItemRequest::Price is signed, so a price passed on to a
    // purchase is converted.
    std::map<std::string, std::uint32_t> VirtualCurrencyPrices;
};

struct StatisticValue {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::uint32_t Version = 0;
};

struct UserDataRecord {
    std::string Value, Permission;
    std::optional<DateTime> LastUpdated;
};

struct TitleNewsItem {
    std::string NewsId, Title, Body;
    // Required in the answer, hence not optional like UserDataRecord::LastUpdated.
    DateTime Timestamp;
};

struct FriendInfo {
    std::string FriendPlayFabId, Username, TitleDisplayName;
};

struct FacebookPlayFabIdPair {
    std::string FacebookId, PlayFabId;
};

// What a login or a combined-info read asks to be sent along; all ten flags go on the wire.
struct InfoRequestParameters {
    bool GetUserAccountInfo = false, GetUserInventory = false, GetUserVirtualCurrency = false, GetUserData = false,
         GetUserReadOnlyData = false, GetCharacterInventories = false, GetCharacterList = false,
         GetTitleData = false, GetPlayerStatistics = false, GetPlayerProfile = false;
};

// An absent part was not in the answer or was null; a present but empty list or map was sent that
// way.
struct PlayerCombinedInfoResultPayload {
    std::optional<UserAccountInfo> AccountInfo;
    std::optional<std::vector<ItemInstance>> UserInventory;
    std::optional<InOrder<std::int32_t>> UserVirtualCurrency;
    std::optional<InOrder<UserDataRecord>> UserData;
    std::optional<std::vector<StatisticValue>> PlayerStatistics;
    std::optional<std::map<std::string, std::string>> TitleData;
};

// ---- requests ----

struct LoginOptions {  // the fields every login shares; TitleId is the client's
    bool CreateAccount = false;
    // The type is written with sdk:: because the member has the same name; unqualified, the name
    // would change its meaning inside the struct, which C++ forbids.
    std::optional<sdk::InfoRequestParameters> InfoRequestParameters;
};

// As an aggregate with a base, its brace initialiser starts with the LoginOptions part: {{true},
// id, device, os} sets CreateAccount first. The other requests derived from LoginOptions work the
// same way.
struct LoginWithAndroidDeviceIDRequest : LoginOptions {
    std::string AndroidDeviceId, AndroidDevice, OS;
};
struct LoginWithIOSDeviceIDRequest : LoginOptions {
    std::string DeviceId, DeviceModel, OS;
};
struct LoginWithCustomIDRequest : LoginOptions {
    std::string CustomId;
};
// Has no LoginOptions, so this login can ask neither for account creation nor for combined info.
struct LoginWithPlayFabRequest {
    std::string Username, Password;
};
// Fields other than PlayerId are left out of the body when empty.
struct LoginWithGameCenterRequest : LoginOptions {
    std::string PlayerId, PublicKeyUrl, Salt, Signature, Timestamp;
};
struct LoginWithGoogleAccountRequest : LoginOptions {
    std::string ServerAuthCode;
};
struct LoginWithFacebookRequest : LoginOptions {
    std::string AccessToken;
};

struct GetAccountInfoRequest {
    std::string PlayFabId, Username, Email, TitleDisplayName;  // all empty: the caller's own
};
struct UpdateUserTitleDisplayNameRequest {
    std::string DisplayName;
};
struct GetFriendsListRequest {
    bool IncludeFacebookFriends = false, IncludeSteamFriends = false;  // sent as ExternalPlatformFriends
};
struct AddFriendRequest {
    std::string FriendPlayFabId;
};
struct GetPlayFabIDsFromFacebookIDsRequest {
    std::vector<std::string> FacebookIDs;
};
struct LinkGoogleAccountRequest {
    std::string ServerAuthCode;
    // Sent only when true.
    bool ForceLink = false;
};
struct LinkGameCenterAccountRequest {
    std::string GameCenterId;
    bool ForceLink = false;
};
struct GetPhotonAuthenticationTokenRequest {
    std::string PhotonApplicationId;
};
struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    // Starts as {} because a default Json would be null; a script called without arguments still
    // gets an object.
    Json FunctionParameter = Json::object();
    bool GeneratePlayStreamEvent = false;
};
struct GetPlayerCombinedInfoRequest {
    // Not optional, unlike in LoginOptions: the flags are sent even when none is set.
    sdk::InfoRequestParameters InfoRequestParameters;
};
struct UpdateUserDataRequest {
    std::map<std::string, std::string> Data;
    // Absent leaves the field out of the body; an empty list is sent as [].
    std::optional<std::vector<std::string>> KeysToRemove;
    std::string Permission;  // "Private" or "Public"; empty leaves the server's default
};
struct GetPlayerStatisticsRequest {
    std::vector<std::string> StatisticNames;  // empty: all
};
struct GetCatalogItemsRequest {
    // Left out of the body when empty.
    std::string CatalogVersion;
};
struct GetTitleNewsRequest {
    std::int32_t Count = 10;
};
struct PurchaseItemRequest {
    std::string ItemId, VirtualCurrency, CatalogVersion;
    std::int32_t Price = 0;
};
struct ConsumeItemRequest {
    std::string ItemInstanceId;
    std::int32_t ConsumeCount = 0;
};
struct VirtualCurrencyRequest {  // add or subtract
    std::string VirtualCurrency;
    std::int32_t Amount = 0;
};

// ---- results ----

struct LoginResult {
    // After a successful read SessionTicket is never empty, since the reader throws otherwise.
    // PlayFabId has no such check and may be empty.
    std::string SessionTicket, PlayFabId;
    bool NewlyCreated = false;
    std::optional<DateTime> LastLoginTime;
    std::optional<EntityTokenResponse> EntityToken;
    std::optional<PlayerCombinedInfoResultPayload> InfoResultPayload;
};
struct GetAccountInfoResult {
    std::optional<UserAccountInfo> AccountInfo;
};
struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName;
};
struct GetFriendsListResult {
    std::vector<FriendInfo> Friends;
};
struct AddFriendResult {
    // After a read, false is the backend's own answer: a missing field throws.
    bool Created = false;
};
struct GetPlayFabIDsFromFacebookIDsResult {
    std::vector<FacebookPlayFabIdPair> Data;
};
// For calls whose answer holds nothing to read; its reader ignores the JSON.
struct EmptyResult {};
struct GetPhotonAuthenticationTokenResult {
    std::string PhotonCustomAuthenticationToken;
};
struct ScriptExecutionError {
    std::string Error, Message, StackTrace;
};
// A result can be read without trouble and still describe a failed script, so look at Error before
// using FunctionResult.
struct ExecuteCloudScriptResult {
    std::string FunctionName;
    std::int32_t Revision = 0;
    std::optional<Json> FunctionResult;  // absent when the script returned nothing
    std::optional<ScriptExecutionError> Error;
};
struct GetPlayerCombinedInfoResult {
    std::string PlayFabId;
    std::optional<PlayerCombinedInfoResultPayload> InfoResultPayload;
};
struct UpdateUserDataResult {
    std::uint32_t DataVersion = 0;
};
struct GetPlayerStatisticsResult {
    std::vector<StatisticValue> Statistics;
};
struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;
};
struct GetTimeResult {
    // Does not stay at year 1 after a read: a missing or malformed Time throws.
    DateTime Time;
};
struct GetTitleNewsResult {
    std::vector<TitleNewsItem> News;
};
struct PurchaseItemResult {
    std::vector<ItemInstance> Items;
};
struct ConsumeItemResult {
    std::string ItemInstanceId;
    // Required in the answer, so 0 means no uses are left rather than an unknown count.
    std::int32_t RemainingUses = 0;
};
struct ModifyUserVirtualCurrencyResult {
    std::string PlayFabId, VirtualCurrency;
    // Balance is required in the answer, while BalanceChange stays 0 when it is missing.
    std::int32_t BalanceChange = 0, Balance = 0;
};

// Readers of the results; they throw nlohmann::json::exception on a missing
// required field or a field of the wrong kind.
void from_json(const Json& j, LoginResult& r);
// Readers of nested records such as ItemInstance are defined in BackendRecords.cpp but not
// declared here, so get<ItemInstance>() in another file needs a declaration first.
void from_json(const Json& j, GetAccountInfoResult& r);
void from_json(const Json& j, UpdateUserTitleDisplayNameResult& r);
void from_json(const Json& j, GetFriendsListResult& r);
void from_json(const Json& j, AddFriendResult& r);
void from_json(const Json& j, GetPlayFabIDsFromFacebookIDsResult& r);
void from_json(const Json& j, EmptyResult& r);
void from_json(const Json& j, GetPhotonAuthenticationTokenResult& r);
void from_json(const Json& j, ExecuteCloudScriptResult& r);
void from_json(const Json& j, GetPlayerCombinedInfoResult& r);
void from_json(const Json& j, UpdateUserDataResult& r);
void from_json(const Json& j, GetPlayerStatisticsResult& r);
void from_json(const Json& j, GetCatalogItemsResult& r);
// A text that is no date throws std::runtime_error, which is not an nlohmann exception. The same
// goes for dates inside other results and for a login without a session ticket.
void from_json(const Json& j, GetTimeResult& r);
void from_json(const Json& j, GetTitleNewsResult& r);
void from_json(const Json& j, PurchaseItemResult& r);
void from_json(const Json& j, ConsumeItemResult& r);
void from_json(const Json& j, ModifyUserVirtualCurrencyResult& r);

// Writers of the requests (the client adds TitleId to logins).
void to_json(Json& j, const InfoRequestParameters& r);
// LoginOptions has no writer of its own, so a new login request needs a to_json that adds the
// shared fields itself.
void to_json(Json& j, const LoginWithAndroidDeviceIDRequest& r);
void to_json(Json& j, const LoginWithIOSDeviceIDRequest& r);
void to_json(Json& j, const LoginWithCustomIDRequest& r);
void to_json(Json& j, const LoginWithPlayFabRequest& r);
void to_json(Json& j, const LoginWithGameCenterRequest& r);
void to_json(Json& j, const LoginWithGoogleAccountRequest& r);
void to_json(Json& j, const LoginWithFacebookRequest& r);
void to_json(Json& j, const GetAccountInfoRequest& r);
void to_json(Json& j, const UpdateUserTitleDisplayNameRequest& r);
void to_json(Json& j, const GetFriendsListRequest& r);
void to_json(Json& j, const AddFriendRequest& r);
void to_json(Json& j, const GetPlayFabIDsFromFacebookIDsRequest& r);
void to_json(Json& j, const LinkGoogleAccountRequest& r);
void to_json(Json& j, const LinkGameCenterAccountRequest& r);
void to_json(Json& j, const GetPhotonAuthenticationTokenRequest& r);
void to_json(Json& j, const ExecuteCloudScriptRequest& r);
void to_json(Json& j, const GetPlayerCombinedInfoRequest& r);
void to_json(Json& j, const UpdateUserDataRequest& r);
void to_json(Json& j, const GetPlayerStatisticsRequest& r);
void to_json(Json& j, const GetCatalogItemsRequest& r);
void to_json(Json& j, const GetTitleNewsRequest& r);
void to_json(Json& j, const PurchaseItemRequest& r);
void to_json(Json& j, const ConsumeItemRequest& r);
void to_json(Json& j, const VirtualCurrencyRequest& r);

}  // namespace sdk
