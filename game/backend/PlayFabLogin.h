#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/backend/BackendError.h"
#include "sdk/backend/BackendRecords.h"

namespace Project::Common::Utils::PlayFab {

// Logs the player into the backend account (the game's road: a silent
// device-ID login that makes the account on first use) and carries the
// account-level operations. Results go out through the events below or the
// callbacks given; nothing is kept across runs, and no token, code or ticket
// is ever written to the log.
class PlayFabLogin : public engine::Component {
public:
    struct PlayFabFriendInfo {
        std::string PlayFabId;
        std::string Name;
    };
    struct AppVersionInfo {
        std::string version;
    };

    engine::Event<std::string> OnLoginSuccess;  // the session ticket
    engine::Event<std::string> OnLinkSuccess;    // "GooglePlay" or "GameCenter"
    engine::Event<std::string> OnUnlinkSuccess;
    engine::Event<std::vector<PlayFabFriendInfo>> OnFriendsListLoaded;
    engine::Event<std::string, bool> OnUpdateUserOnlineStatus;
    engine::Event<std::string> OnLoginFail;
    engine::Event<std::string> OnPlayFabError;
    engine::Event<std::string> OnPlayfabCallbackSuccess;
    engine::Event<std::string, std::string> OnReadyConnectToPhoton;
    engine::Event<bool, bool> OnUserNameChecked;
    engine::Event<bool> OnAddFriendResult;
    engine::Event<std::string> OnAnotherUserInfoLoaded;
    engine::Event<> OnUserInfoLoaded;
    std::optional<sdk::UserAccountInfo> LoggedInUserInfo;
    std::string android_id;
    std::string ios_id;
    std::string playFabId;
    bool ReloginNeeded = false;
    std::optional<AppVersionInfo> ServerAppVersionInfo;
    bool isLoggingIn = false;
    std::string PhotonAppId = deploymentPhotonAppId;
    bool ShowDebug = true;

    // The deployment's multiplayer application id, given to every login component when it is made.
    static inline std::string deploymentPhotonAppId;

    // The game's road.
    void LogIn();
    void LoginWithDeviceId(bool createAcount);

    // Other logins.
    void StartGameCenterLogin();
    void StartSocialPlatformLogin();
    void LoginWithFacebook(const std::string& accessToken, bool createAccount);

    // Account, names and friends.
    void GetAccountInfo();
    void GetAnotherAccountInfo(const std::string& titleDisplayName);
    int UpdateDisplayName(const std::string& displayName, bool force);
    int CheckDisplayName(const std::string& displayName);
    void CheckUserName(const std::string& name);
    static std::string RandomString(int length);
    void GetFriendsList();
    void AddFriend(const std::string& friendPlayFabId);
    void CheckFacebook(const std::string& facebookId, std::function<void(bool)> onChecked);

    // Linking.
    void LinkGameCenterOrGooglePlay();
    void UnlinkGameCenterOrGooglePlay();

    // Server-script queries and the multiplayer token.
    void UserOnlineStatus(const std::string& playFabId);
    void CanChangeNickname(std::function<void(int)> onResult);
    void ConnectToPhoton();

    // Error handlers.
    void OnLoginResult(const sdk::LoginResult& result);
    void OnLoginError(const sdk::BackendError& error);
    void OnPlayFabCallbackError(const sdk::BackendError& error);
    void OnTestDeviceIdHasAccountError(const sdk::BackendError& error);

private:
    bool isClientLoggedIn() const;
    bool GetDeviceId();
    static bool CheckForSupportedMobilePlatform();
    void StartLoginWithCustomID();
    void LoginWithGamecenter(const std::string& playerId);
    void LoginWithGoogle(const std::string& serverAuthCode);
    void LinkGoogle(const std::string& serverAuthCode);
    void UnlinkGoogle();
    void LinkGamecenter(const std::string& gameCenterId);
    void UnlinkGamecenter();
    const std::string& StoredDisplayName() const;
    void SetStoredDisplayName(const std::string& name);
    int RefusedName(const std::string& displayName, bool checkSame) const;
    void SendDisplayName(const std::string& displayName, std::function<void(const std::string&)> onChanged);
    void RunScript(const std::string& functionName, sdk::Json parameter,
                   std::function<void(const sdk::ExecuteCloudScriptResult&)> onSuccess,
                   std::function<void(const sdk::BackendError&)> onFailure);

    std::string _photonAuthTicket;
};

}  // namespace Project::Common::Utils::PlayFab
