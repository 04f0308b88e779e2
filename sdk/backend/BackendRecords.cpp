/*
 * Turns backend answers into typed results and typed requests into JSON bodies, through the
 * from_json and to_json hooks that nlohmann::json finds in the types' own namespace. A reader
 * passes its fields to a few small helpers, which settle in one place what an absent, null or
 * malformed field does; nested records are read by the same hooks in turn. An exception from a
 * nested field therefore abandons the whole result. A writer first assigns an object with its
 * fixed fields, then adds optional ones; the order matters because the assignment replaces
 * whatever j held.
 */
#include "sdk/backend/BackendRecords.h"

#include <stdexcept>

namespace sdk {
namespace {

// Optional fields: absent or null leaves the default; a field of another kind throws.
template <class T>
void Optional(const Json& j, const char* key, T& field) {
    // Null is tested before get_to because reading null into a string or a number throws. If j is
    // not an object, find returns end(), so the field counts as absent.
    if (auto found = j.find(key); found != j.end() && !found->is_null()) found->get_to(field);
}

// A missing key throws from at(), and null throws from get_to for the strings, numbers and
// booleans read here, so a required field never falls back to its default.
template <class T>
void Required(const Json& j, const char* key, T& field) {
    j.at(key).get_to(field);
}

// Throws nlohmann's type_error when the value is not a string, and std::runtime_error when the
// text is no date. The two have only std::exception in common, so a caller that wants both must
// catch that.
DateTime ReadDate(const Json& value) {
    auto date = DateTime::Parse(value.get<std::string>());
    if (!date) throw std::runtime_error("not a date: " + value.get<std::string>());
    return *date;
}

// Absent and null leave the field empty, but a text that does not parse throws and fails the
// record: a broken date is not treated as no date.
void OptionalDate(const Json& j, const char* key, std::optional<DateTime>& field) {
    if (auto found = j.find(key); found != j.end() && !found->is_null()) field = ReadDate(*found);
}

// For fields whose absence has to stay visible: an empty list or a 0 in the answer differs from
// nothing sent. T need not be a record; lists, a map and a plain number come through here too.
template <class T>
void OptionalRecord(const Json& j, const char* key, std::optional<T>& field) {
    if (auto found = j.find(key); found != j.end() && !found->is_null()) field = found->get<T>();
}

// Walks the ordered_json object in the order it arrived, which a std::map would lose: {"GO": 5,
// "AA": 2} gives (GO, 5), (AA, 2), where a map would put AA first.
template <class T>
void OptionalInOrder(const Json& j, const char* key, std::optional<InOrder<T>>& field) {
    auto found = j.find(key);
    if (found == j.end() || found->is_null()) return;
    // Engages the list before the loop, so that {} gives an empty list rather than an absent one.
    field.emplace();
    for (const auto& [name, value] : found->items()) field->emplace_back(name, value.template get<T>());
}

// False is sent as no field at all.
void SetIfTrue(Json& j, const char* key, bool value) {
    if (value) j[key] = true;
}

// Empty counts as not given, so an explicit empty string cannot be sent through here.
void SetIfGiven(Json& j, const char* key, const std::string& value) {
    if (!value.empty()) j[key] = value;
}

// Adds to the object the caller has already built, so it must run after the writer's own
// assignment to j. CreateAccount is sent even when false.
void WriteLoginOptions(Json& j, const LoginOptions& r) {
    j["CreateAccount"] = r.CreateAccount;
    if (r.InfoRequestParameters) j["InfoRequestParameters"] = *r.InfoRequestParameters;
}

}  // namespace

// ---- records ----

void from_json(const Json& j, EntityKey& r) {
    // An entity without an Id is refused, which also fails the token response or login around it;
    // a missing Type just stays empty.
    Required(j, "Id", r.Id);
    Optional(j, "Type", r.Type);
}

void from_json(const Json& j, EntityTokenResponse& r) {
    Optional(j, "EntityToken", r.EntityToken);
    OptionalDate(j, "TokenExpiration", r.TokenExpiration);
    OptionalRecord(j, "Entity", r.Entity);
}

void from_json(const Json& j, UserTitleInfo& r) {
    Optional(j, "DisplayName", r.DisplayName);
    Optional(j, "Origination", r.Origination);
    OptionalDate(j, "Created", r.Created);
    OptionalDate(j, "FirstLogin", r.FirstLogin);
    OptionalDate(j, "LastLogin", r.LastLogin);
    // The key starts with a small letter, unlike its neighbours, and keys are matched
    // case-sensitively.
    Optional(j, "isBanned", r.isBanned);
}

void from_json(const Json& j, UserAccountInfo& r) {
    Optional(j, "PlayFabId", r.PlayFabId);
    Optional(j, "Username", r.Username);
    OptionalDate(j, "Created", r.Created);
    OptionalRecord(j, "TitleInfo", r.TitleInfo);
    // Flattens the linked-account records: {"FacebookInfo": {"FacebookId": "42"}} sets FacebookId
    // to "42". A record that is absent, null or no object leaves the id empty, while an id of
    // another kind inside a proper object throws.
    auto nested = [&](const char* record, const char* key, std::string& field) {
        if (auto found = j.find(record); found != j.end() && found->is_object()) Optional(*found, key, field);
    };
    nested("CustomIdInfo", "CustomId", r.CustomId);
    nested("AndroidDeviceInfo", "AndroidDeviceId", r.AndroidDeviceId);
    nested("IosDeviceInfo", "IosDeviceId", r.IosDeviceId);
    nested("FacebookInfo", "FacebookId", r.FacebookId);
    nested("GameCenterInfo", "GameCenterId", r.GameCenterId);
    nested("GoogleInfo", "GoogleId", r.GoogleId);
}

void from_json(const Json& j, ItemInstance& r) {
    Optional(j, "ItemId", r.ItemId);
    Optional(j, "ItemInstanceId", r.ItemInstanceId);
    Optional(j, "ItemClass", r.ItemClass);
    Optional(j, "DisplayName", r.DisplayName);
    Optional(j, "CatalogVersion", r.CatalogVersion);
    Optional(j, "UnitCurrency", r.UnitCurrency);
    Optional(j, "UnitPrice", r.UnitPrice);
    OptionalRecord(j, "RemainingUses", r.RemainingUses);
    OptionalDate(j, "PurchaseDate", r.PurchaseDate);
    // The map itself may be null or absent, but a null value inside it throws, since the values
    // are read as strings.
    Optional(j, "CustomData", r.CustomData);
}

void from_json(const Json& j, CatalogItem& r) {
    // An item without an ItemId fails the whole catalog, because the list is read in one go.
    Required(j, "ItemId", r.ItemId);
    Optional(j, "ItemClass", r.ItemClass);
    Optional(j, "CatalogVersion", r.CatalogVersion);
    Optional(j, "DisplayName", r.DisplayName);
    Optional(j, "Description", r.Description);
    Optional(j, "VirtualCurrencyPrices", r.VirtualCurrencyPrices);
}

void from_json(const Json& j, StatisticValue& r) {
    Optional(j, "StatisticName", r.StatisticName);
    // Left at its default, a missing Value would pass for a real score of 0, so it throws instead.
    Required(j, "Value", r.Value);
    Optional(j, "Version", r.Version);
}

void from_json(const Json& j, UserDataRecord& r) {
    Optional(j, "Value", r.Value);
    Optional(j, "Permission", r.Permission);
    OptionalDate(j, "LastUpdated", r.LastUpdated);
}

void from_json(const Json& j, TitleNewsItem& r) {
    Optional(j, "NewsId", r.NewsId);
    Optional(j, "Title", r.Title);
    Optional(j, "Body", r.Body);
    // Timestamp is not optional, so a news item without one throws instead of being dated to year
    // 1.
    r.Timestamp = ReadDate(j.at("Timestamp"));
}

void from_json(const Json& j, FriendInfo& r) {
    Optional(j, "FriendPlayFabId", r.FriendPlayFabId);
    Optional(j, "Username", r.Username);
    Optional(j, "TitleDisplayName", r.TitleDisplayName);
}

void from_json(const Json& j, FacebookPlayFabIdPair& r) {
    Optional(j, "FacebookId", r.FacebookId);
    Optional(j, "PlayFabId", r.PlayFabId);
}

// Parts the answer leaves out stay absent. Balances and user data keep the answer's order, while
// title data goes into a map sorted by key.
void from_json(const Json& j, PlayerCombinedInfoResultPayload& r) {
    OptionalRecord(j, "AccountInfo", r.AccountInfo);
    OptionalRecord(j, "UserInventory", r.UserInventory);
    OptionalInOrder(j, "UserVirtualCurrency", r.UserVirtualCurrency);
    OptionalInOrder(j, "UserData", r.UserData);
    OptionalRecord(j, "PlayerStatistics", r.PlayerStatistics);
    OptionalRecord(j, "TitleData", r.TitleData);
}

// ---- results ----

void from_json(const Json& j, LoginResult& r) {
    Optional(j, "SessionTicket", r.SessionTicket);
    Optional(j, "PlayFabId", r.PlayFabId);
    Optional(j, "NewlyCreated", r.NewlyCreated);
    OptionalDate(j, "LastLoginTime", r.LastLoginTime);
    OptionalRecord(j, "EntityToken", r.EntityToken);
    OptionalRecord(j, "InfoResultPayload", r.InfoResultPayload);
    // Absent, null and "" all end here: Optional leaves the ticket empty for the first two, and
    // Required would have let "" through.
    if (r.SessionTicket.empty()) throw std::runtime_error("a login result without a session ticket");
}

void from_json(const Json& j, GetAccountInfoResult& r) { OptionalRecord(j, "AccountInfo", r.AccountInfo); }
void from_json(const Json& j, UpdateUserTitleDisplayNameResult& r) { Optional(j, "DisplayName", r.DisplayName); }
void from_json(const Json& j, GetFriendsListResult& r) { Optional(j, "Friends", r.Friends); }
void from_json(const Json& j, AddFriendResult& r) { Required(j, "Created", r.Created); }
void from_json(const Json& j, GetPlayFabIDsFromFacebookIDsResult& r) { Optional(j, "Data", r.Data); }
// Accepts whatever JSON arrives, so a call that returns no data cannot fail on the shape of its
// answer.
void from_json(const Json&, EmptyResult&) {}
void from_json(const Json& j, GetPhotonAuthenticationTokenResult& r) {
    Optional(j, "PhotonCustomAuthenticationToken", r.PhotonCustomAuthenticationToken);
}

void from_json(const Json& j, ScriptExecutionError& r) {
    Optional(j, "Error", r.Error);
    Optional(j, "Message", r.Message);
    Optional(j, "StackTrace", r.StackTrace);
}

void from_json(const Json& j, ExecuteCloudScriptResult& r) {
    Optional(j, "FunctionName", r.FunctionName);
    Optional(j, "Revision", r.Revision);
    // Keeps the script's return value as raw JSON of whatever kind. A script that returned null
    // looks the same as one that returned nothing.
    if (auto found = j.find("FunctionResult"); found != j.end() && !found->is_null()) r.FunctionResult = *found;
    // A script failure is data here, not an exception: the read succeeds and the caller has to
    // look at Error.
    OptionalRecord(j, "Error", r.Error);
}

void from_json(const Json& j, GetPlayerCombinedInfoResult& r) {
    Optional(j, "PlayFabId", r.PlayFabId);
    OptionalRecord(j, "InfoResultPayload", r.InfoResultPayload);
}

void from_json(const Json& j, UpdateUserDataResult& r) { Required(j, "DataVersion", r.DataVersion); }
void from_json(const Json& j, GetPlayerStatisticsResult& r) { Optional(j, "Statistics", r.Statistics); }
void from_json(const Json& j, GetCatalogItemsResult& r) { Optional(j, "Catalog", r.Catalog); }
void from_json(const Json& j, GetTimeResult& r) { r.Time = ReadDate(j.at("Time")); }
void from_json(const Json& j, GetTitleNewsResult& r) { Optional(j, "News", r.News); }
void from_json(const Json& j, PurchaseItemResult& r) { Optional(j, "Items", r.Items); }

void from_json(const Json& j, ConsumeItemResult& r) {
    Optional(j, "ItemInstanceId", r.ItemInstanceId);
    // Required here, though optional in ItemInstance: a missing count would otherwise look like an
    // item used up.
    Required(j, "RemainingUses", r.RemainingUses);
}

void from_json(const Json& j, ModifyUserVirtualCurrencyResult& r) {
    Optional(j, "PlayFabId", r.PlayFabId);
    Optional(j, "VirtualCurrency", r.VirtualCurrency);
    Optional(j, "BalanceChange", r.BalanceChange);
    // The new balance must be in the answer, since a default 0 would pass for a real one;
    // BalanceChange may be missing and then stays 0.
    Required(j, "Balance", r.Balance);
}

// ---- requests ----

void to_json(Json& j, const InfoRequestParameters& r) {
    // False flags are sent as well, unlike those written with SetIfTrue.
    j = Json{{"GetUserAccountInfo", r.GetUserAccountInfo},
             {"GetUserInventory", r.GetUserInventory},
             {"GetUserVirtualCurrency", r.GetUserVirtualCurrency},
             {"GetUserData", r.GetUserData},
             {"GetUserReadOnlyData", r.GetUserReadOnlyData},
             {"GetCharacterInventories", r.GetCharacterInventories},
             {"GetCharacterList", r.GetCharacterList},
             {"GetTitleData", r.GetTitleData},
             {"GetPlayerStatistics", r.GetPlayerStatistics},
             {"GetPlayerProfile", r.GetPlayerProfile}};
}

void to_json(Json& j, const LoginWithAndroidDeviceIDRequest& r) {
    j = Json{{"AndroidDeviceId", r.AndroidDeviceId}, {"AndroidDevice", r.AndroidDevice}, {"OS", r.OS}};
    WriteLoginOptions(j, r);
}

void to_json(Json& j, const LoginWithIOSDeviceIDRequest& r) {
    j = Json{{"DeviceId", r.DeviceId}, {"DeviceModel", r.DeviceModel}, {"OS", r.OS}};
    WriteLoginOptions(j, r);
}

void to_json(Json& j, const LoginWithCustomIDRequest& r) {
    j = Json{{"CustomId", r.CustomId}};
    WriteLoginOptions(j, r);
}

// This request does not derive from LoginOptions, so the body carries neither CreateAccount nor
// InfoRequestParameters.
void to_json(Json& j, const LoginWithPlayFabRequest& r) { j = Json{{"Username", r.Username}, {"Password", r.Password}}; }

void to_json(Json& j, const LoginWithGameCenterRequest& r) {
    // PlayerId goes out even when empty; the four fields after it are sent one by one as they are
    // filled.
    j = Json{{"PlayerId", r.PlayerId}};
    SetIfGiven(j, "PublicKeyUrl", r.PublicKeyUrl);
    SetIfGiven(j, "Salt", r.Salt);
    SetIfGiven(j, "Signature", r.Signature);
    SetIfGiven(j, "Timestamp", r.Timestamp);
    WriteLoginOptions(j, r);
}

void to_json(Json& j, const LoginWithGoogleAccountRequest& r) {
    j = Json{{"ServerAuthCode", r.ServerAuthCode}};
    WriteLoginOptions(j, r);
}

void to_json(Json& j, const LoginWithFacebookRequest& r) {
    j = Json{{"AccessToken", r.AccessToken}};
    WriteLoginOptions(j, r);
}

void to_json(Json& j, const GetAccountInfoRequest& r) {
    // Starts from {} so that a request with nothing set is still an object; j would otherwise stay
    // null and the body would read null.
    j = Json::object();
    SetIfGiven(j, "PlayFabId", r.PlayFabId);
    SetIfGiven(j, "Username", r.Username);
    SetIfGiven(j, "Email", r.Email);
    SetIfGiven(j, "TitleDisplayName", r.TitleDisplayName);
}

void to_json(Json& j, const UpdateUserTitleDisplayNameRequest& r) { j = Json{{"DisplayName", r.DisplayName}}; }

void to_json(Json& j, const GetFriendsListRequest& r) {
    // Builds a comma-separated list: both flags give "Facebook,Steam", Steam alone gives "Steam"
    // without a leading comma, and neither gives "None".
    std::string platforms;
    if (r.IncludeFacebookFriends) platforms = "Facebook";
    if (r.IncludeSteamFriends) platforms += platforms.empty() ? "Steam" : ",Steam";
    j = Json{{"ExternalPlatformFriends", platforms.empty() ? "None" : platforms}};
}

void to_json(Json& j, const AddFriendRequest& r) { j = Json{{"FriendPlayFabId", r.FriendPlayFabId}}; }
void to_json(Json& j, const GetPlayFabIDsFromFacebookIDsRequest& r) { j = Json{{"FacebookIDs", r.FacebookIDs}}; }

void to_json(Json& j, const LinkGoogleAccountRequest& r) {
    j = Json{{"ServerAuthCode", r.ServerAuthCode}};
    SetIfTrue(j, "ForceLink", r.ForceLink);
}

void to_json(Json& j, const LinkGameCenterAccountRequest& r) {
    j = Json{{"GameCenterId", r.GameCenterId}};
    SetIfTrue(j, "ForceLink", r.ForceLink);
}

void to_json(Json& j, const GetPhotonAuthenticationTokenRequest& r) {
    j = Json{{"PhotonApplicationId", r.PhotonApplicationId}};
}

void to_json(Json& j, const ExecuteCloudScriptRequest& r) {
    j = Json{{"FunctionName", r.FunctionName}, {"FunctionParameter", r.FunctionParameter}};
    SetIfTrue(j, "GeneratePlayStreamEvent", r.GeneratePlayStreamEvent);
}

void to_json(Json& j, const GetPlayerCombinedInfoRequest& r) {
    j = Json{{"InfoRequestParameters", r.InfoRequestParameters}};
}

void to_json(Json& j, const UpdateUserDataRequest& r) {
    // Data is sent even when empty. KeysToRemove is left out only when absent: an empty list that
    // was set goes out as [].
    j = Json{{"Data", r.Data}};
    if (r.KeysToRemove) j["KeysToRemove"] = *r.KeysToRemove;
    SetIfGiven(j, "Permission", r.Permission);
}

void to_json(Json& j, const GetPlayerStatisticsRequest& r) {
    j = Json::object();
    // An empty list, which stands for all statistics, is left out rather than sent as [].
    if (!r.StatisticNames.empty()) j["StatisticNames"] = r.StatisticNames;
}

void to_json(Json& j, const GetCatalogItemsRequest& r) {
    j = Json::object();
    SetIfGiven(j, "CatalogVersion", r.CatalogVersion);
}

void to_json(Json& j, const GetTitleNewsRequest& r) { j = Json{{"Count", r.Count}}; }

void to_json(Json& j, const PurchaseItemRequest& r) {
    // Price is sent even when it is 0, CatalogVersion only when given.
    j = Json{{"ItemId", r.ItemId}, {"VirtualCurrency", r.VirtualCurrency}, {"Price", r.Price}};
    SetIfGiven(j, "CatalogVersion", r.CatalogVersion);
}

void to_json(Json& j, const ConsumeItemRequest& r) {
    j = Json{{"ItemInstanceId", r.ItemInstanceId}, {"ConsumeCount", r.ConsumeCount}};
}

// The body does not say whether the amount is added or subtracted, so the method called has to.
void to_json(Json& j, const VirtualCurrencyRequest& r) {
    j = Json{{"VirtualCurrency", r.VirtualCurrency}, {"Amount", r.Amount}};
}

}  // namespace sdk
