#pragma once

#include <functional>
#include <string>

#include "sdk/backend/BackendError.h"
#include "sdk/backend/BackendRecords.h"

namespace sdk {

// The game backend's client calls, one typed function per call of the REST
// protocol: POST {baseUrl}/Client/{Method} with a JSON body, answered with
// the success or the error envelope. Main thread only; every outcome arrives
// later through the engine's main-thread queue, never inside the call.
//
// - Logins carry the title id and no ticket; their success keeps the session
//   ticket, in memory only. The ticket is never written to a log or a file.
// - Every other call carries the ticket (X-Authorization); without a session
//   it fails at once with NotAuthenticated and sends nothing.
// - Nothing retries. A ticket error (1074, 1100, 1153) ends the session, so
//   IsClientLoggedIn turns false and the next login comes from outside.
// - A 429 keeps that call from being sent again before its Retry-After has
//   passed: calls made sooner fail at once with the rate-limit error.
// - No answer (refused, timed out) fails with ServiceUnavailable and HTTP
//   code 0; an answer that is not the protocol's JSON (an HTML page, a cut or
//   garbled body) fails with UnknownError and the answer's HTTP code.
class BackendClient {
public:
    template <class Result>
    using OnSuccess = std::function<void(const Result&)>;
    using OnFailure = std::function<void(const BackendError&)>;

    struct Settings {
        std::string titleId;
        std::string baseUrl;   // without the "/Client/..." part
        double timeout = 15;   // seconds per call
    };
    static Settings& settings();

    static bool IsClientLoggedIn();
    static void ForgetSession();

    // Logins.
    static void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                         OnSuccess<LoginResult> onSuccess, OnFailure onFailure);
    static void LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request, OnSuccess<LoginResult> onSuccess,
                                     OnFailure onFailure);
    static void LoginWithCustomID(const LoginWithCustomIDRequest& request, OnSuccess<LoginResult> onSuccess,
                                  OnFailure onFailure);
    static void LoginWithPlayFab(const LoginWithPlayFabRequest& request, OnSuccess<LoginResult> onSuccess,
                                 OnFailure onFailure);
    static void LoginWithGameCenter(const LoginWithGameCenterRequest& request, OnSuccess<LoginResult> onSuccess,
                                    OnFailure onFailure);
    static void LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& request,
                                       OnSuccess<LoginResult> onSuccess, OnFailure onFailure);
    static void LoginWithFacebook(const LoginWithFacebookRequest& request, OnSuccess<LoginResult> onSuccess,
                                  OnFailure onFailure);

    // Account and social.
    static void GetAccountInfo(const GetAccountInfoRequest& request, OnSuccess<GetAccountInfoResult> onSuccess,
                               OnFailure onFailure);
    static void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                           OnSuccess<UpdateUserTitleDisplayNameResult> onSuccess,
                                           OnFailure onFailure);
    static void GetFriendsList(const GetFriendsListRequest& request, OnSuccess<GetFriendsListResult> onSuccess,
                               OnFailure onFailure);
    static void AddFriend(const AddFriendRequest& request, OnSuccess<AddFriendResult> onSuccess, OnFailure onFailure);
    static void GetPlayFabIDsFromFacebookIDs(const GetPlayFabIDsFromFacebookIDsRequest& request,
                                             OnSuccess<GetPlayFabIDsFromFacebookIDsResult> onSuccess,
                                             OnFailure onFailure);
    static void LinkGoogleAccount(const LinkGoogleAccountRequest& request, OnSuccess<EmptyResult> onSuccess,
                                  OnFailure onFailure);
    static void UnlinkGoogleAccount(OnSuccess<EmptyResult> onSuccess, OnFailure onFailure);
    static void LinkGameCenterAccount(const LinkGameCenterAccountRequest& request, OnSuccess<EmptyResult> onSuccess,
                                      OnFailure onFailure);
    static void UnlinkGameCenterAccount(OnSuccess<EmptyResult> onSuccess, OnFailure onFailure);
    static void GetPhotonAuthenticationToken(const GetPhotonAuthenticationTokenRequest& request,
                                             OnSuccess<GetPhotonAuthenticationTokenResult> onSuccess,
                                             OnFailure onFailure);

    // Server scripts. A script that failed answers with success and Error set.
    static void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                   OnSuccess<ExecuteCloudScriptResult> onSuccess, OnFailure onFailure);

    // Player data.
    static void GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                                      OnSuccess<GetPlayerCombinedInfoResult> onSuccess, OnFailure onFailure);
    static void UpdateUserData(const UpdateUserDataRequest& request, OnSuccess<UpdateUserDataResult> onSuccess,
                               OnFailure onFailure);
    static void GetPlayerStatistics(const GetPlayerStatisticsRequest& request,
                                    OnSuccess<GetPlayerStatisticsResult> onSuccess, OnFailure onFailure);

    // Title-wide.
    static void GetCatalogItems(const GetCatalogItemsRequest& request, OnSuccess<GetCatalogItemsResult> onSuccess,
                                OnFailure onFailure);
    static void GetTime(OnSuccess<GetTimeResult> onSuccess, OnFailure onFailure);
    static void GetTitleNews(const GetTitleNewsRequest& request, OnSuccess<GetTitleNewsResult> onSuccess,
                             OnFailure onFailure);

    // Economy.
    static void PurchaseItem(const PurchaseItemRequest& request, OnSuccess<PurchaseItemResult> onSuccess,
                             OnFailure onFailure);
    static void ConsumeItem(const ConsumeItemRequest& request, OnSuccess<ConsumeItemResult> onSuccess,
                            OnFailure onFailure);
    static void AddUserVirtualCurrency(const VirtualCurrencyRequest& request,
                                       OnSuccess<ModifyUserVirtualCurrencyResult> onSuccess, OnFailure onFailure);
    static void SubtractUserVirtualCurrency(const VirtualCurrencyRequest& request,
                                            OnSuccess<ModifyUserVirtualCurrencyResult> onSuccess,
                                            OnFailure onFailure);

private:
    enum class Access { Login, Session };

    template <class Result>
    static void Call(const char* method, Json body, Access access, OnSuccess<Result> onSuccess,
                     OnFailure onFailure);
    // Sends the call, or fails it at once when it may not go out; calls `deliver`
    // with the success envelope's data or with the failure.
    static void Send(const char* method, Json body, Access access,
                     std::function<void(const Json* data, const BackendError* error)> deliver);
};

}  // namespace sdk
