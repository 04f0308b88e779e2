/*
 * Carries out the account side of the backend: logins, display names, friends, linking,
 * server-script queries and the multiplayer token. A method checks its preconditions and sends a
 * request; the answer reaches a handler that updates this component's fields and raises an event
 * or runs the caller's callback. Device, custom ID, Game Center and Google logins end in
 * OnLoginResult or OnLoginError, which clear the isLoggingIn flag that LogIn sets. The display
 * name methods read LoggedInUserInfo, so GetAccountInfo must have been answered before they send
 * anything.
 */
#include "game/backend/PlayFabLogin.h"

#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "game/backend/RedWarning.h"
#include "game/backend/ServerScript.h"
#include "game/backend/WhileAlive.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/social/SocialPlatform.h"

namespace Project::Common::Utils::PlayFab {
namespace {

using engine::Log;
using engine::RuntimePlatform;
using sdk::BackendClient;
using sdk::BackendError;

// Both bounds are inclusive and measured with Utf16Length: names of 3 and 20 units pass
// RefusedName, names of 2 and 21 are turned down with -2.
constexpr size_t kShortestName = 3;
constexpr size_t kLongestName = 20;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Length in UTF-16 code units, as the name limits count it.
size_t Utf16Length(const std::string& text) {
    // Works from the UTF-8 lead bytes alone. A lead byte of 0xF0 or above starts a character
    // beyond U+FFFF, which needs a surrogate pair in UTF-16. So the two bytes C3 A9 count as 1,
    // and the four bytes F0 9F 98 80 count as 2.
    size_t units = 0;
    for (unsigned char byte : text) {
        // Bytes of the form 10xxxxxx continue a character that was counted at its lead byte.
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The details may be absent altogether. That reads as "field not named", so LoginErrorMessage
// falls back to its general line.
bool DetailsName(const BackendError& error, const char* field) {
    return error.errorDetails && error.errorDetails->count(field) > 0;
}

// Makes the text that OnLoginError logs and sends out. A code without a case, or InvalidParams
// naming neither field, ends at the general line, which joins the HTTP code and the backend's own
// message, as in "Error 500: ...".
std::string LoginErrorMessage(const BackendError& error) {
    switch (error.errorCode) {
        case BackendError::InvalidParams:
            // Password is looked at first, so when the backend names both fields the player is
            // told about the password.
            if (DetailsName(error, "Password")) return "Invalid Password";
            if (DetailsName(error, "Username")) return "Invalid Username";
            break;
        case BackendError::AccountNotFound:
            return "Account Not Found, you must have a linked PlayFab account. Start by registering a new account or "
                   "using your device id";
        case BackendError::AccountBanned:
            return "Account Banned";
        case BackendError::InvalidUsernameOrPassword:
            return "Invalid Username or Password";
        case BackendError::InvalidUsername:
            return "Invalid Username";
    }
    return "Error " + std::to_string(error.httpCode) + ": " + error.errorMessage;
}

// Login options shared by the requests below; only the create-account choice varies, and the
// second member is left unset.
sdk::LoginOptions Creating(bool createAccount) { return {createAccount, std::nullopt}; }

}  // namespace

// ReloginNeeded overrides the client's own answer: while it is set, methods guarded by this check
// behave as if nobody were logged in, even if the client still holds a login.
bool PlayFabLogin::isClientLoggedIn() const { return BackendClient::IsClientLoggedIn() && !ReloginNeeded; }

// ---- the game's road ----

void PlayFabLogin::LogIn() {
    // A second call while a login is under way is dropped, so one device does not send two
    // account-creating requests side by side. With ReloginNeeded set the first test is false, and
    // the call goes on to log in anew.
    if (isClientLoggedIn() || isLoggingIn) return;
    ReloginNeeded = false;
    isLoggingIn = true;
    LoginWithDeviceId(true);
}

// May also be called directly, in which case the guard in LogIn does not apply and isLoggingIn is
// not set. With createAcount false the request does not ask for a new account.
void PlayFabLogin::LoginWithDeviceId(bool createAcount) {
    if (!GetDeviceId()) return;  // isLoggingIn stays set: this process does not try again
    // Built once, because whichever of the two branches runs needs the same pair of handlers.
    auto onResult = WhileAlive(*this, [this](const sdk::LoginResult& r) { OnLoginResult(r); });
    auto onError = WhileAlive(*this, [this](const BackendError& e) { OnLoginError(e); });
    const std::string& model = engine::SystemInfo::deviceModel();
    const std::string& os = engine::SystemInfo::operatingSystem();
    // The filled id decides which request is sent. GetDeviceId fills the one that belongs to the
    // running platform, and OnLoginError empties both, so a later attempt starts by reading the
    // identifier again.
    if (!android_id.empty()) {
        Log::Debug("Using Android Device ID: " + android_id);
        sdk::LoginWithAndroidDeviceIDRequest request{Creating(createAcount), android_id, model, os};
        BackendClient::LoginWithAndroidDeviceID(request, onResult, onError);
    } else if (!ios_id.empty()) {
        Log::Debug("Using IOS Device ID: " + ios_id);
        sdk::LoginWithIOSDeviceIDRequest request{Creating(createAcount), ios_id, model, os};
        BackendClient::LoginWithIOSDeviceID(request, onResult, onError);
    }
}

bool PlayFabLogin::CheckForSupportedMobilePlatform() {
    RuntimePlatform platform = engine::Application::platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IOS;
}

// On a phone the identifier is the installation's own, made once and kept in the data folder.
bool PlayFabLogin::GetDeviceId() {
    // Any other platform is reported through OnPlayFabError, not OnLoginFail, and both ids keep
    // the values they had.
    if (!CheckForSupportedMobilePlatform()) {
        OnPlayFabError.Invoke("Must be using android or ios platforms to use deveice id.");
        return false;
    }
    if (engine::Application::platform() == RuntimePlatform::Android)
        android_id = engine::SystemInfo::deviceUniqueIdentifier();
    else
        ios_id = engine::SystemInfo::deviceUniqueIdentifier();
    return true;
}

// ---- other logins ----

void PlayFabLogin::StartLoginWithCustomID() {
    // Sends the same device identifier as LoginWithDeviceId, but as a custom ID and without the
    // platform check, so it also works off Android and iOS. It always asks for an account to be
    // made if there is none.
    BackendClient::LoginWithCustomID({Creating(true), engine::SystemInfo::deviceUniqueIdentifier()},
                                     WhileAlive(*this, [this](const sdk::LoginResult& r) { OnLoginResult(r); }),
                                     WhileAlive(*this, [this](const BackendError& e) { OnLoginError(e); }));
}

// Takes two steps when needed: the social platform has to authenticate the user first, since its
// UserId is what the backend login is made with. A user already authenticated goes straight to the
// second step. A refused authentication is only logged here; OnLoginFail is not raised.
void PlayFabLogin::StartGameCenterLogin() {
    if (sdk::SocialPlatform::IsAuthenticated()) return LoginWithGamecenter(sdk::SocialPlatform::UserId());
    sdk::SocialPlatform::Authenticate(WhileAlive(*this, [this](bool success) {
        std::string line = std::string("PlayFabLogin::StartGameCenterLogin authenticate result: ") + TrueFalse(success);
        if (!success) return Log::Warning(line);
        Log::Debug(line);
        LoginWithGamecenter(sdk::SocialPlatform::UserId());
    }));
}

void PlayFabLogin::LoginWithGamecenter(const std::string& playerId) {
    sdk::LoginWithGameCenterRequest request;
    request.CreateAccount = true;
    request.PlayerId = playerId;
    BackendClient::LoginWithGameCenter(request,
                                       WhileAlive(*this, [this](const sdk::LoginResult& r) { OnLoginResult(r); }),
                                       WhileAlive(*this, [this](const BackendError& e) { OnLoginError(e); }));
}

// Authenticates with the social platform only. Success is just logged and no backend login
// follows, so OnLoginSuccess is not raised from here; a refusal does raise OnLoginFail, with the
// logged line as its text.
void PlayFabLogin::StartSocialPlatformLogin() {
    if (sdk::SocialPlatform::IsAuthenticated()) return;
    Log::Debug("PlayFabLogin::StartSocialPlatformLogin Authenticate");
    sdk::SocialPlatform::Authenticate(WhileAlive(*this, [this](bool success) {
        std::string line =
            std::string("PlayFabLogin::StartSocialPlatformLogin authenticate result: ") + TrueFalse(success);
        if (success) return Log::Debug(line);
        Log::Warning(line);
        OnLoginFail.Invoke(line);
    }));
}

void PlayFabLogin::LoginWithGoogle(const std::string& serverAuthCode) {
    Log::Debug("PlayFabLogin::LoginWithGoogle with a server authorisation code");
    // Without a code there is nothing to send, and the caller gets no event about it.
    if (serverAuthCode.empty()) return;
    BackendClient::LoginWithGoogleAccount({Creating(true), serverAuthCode},
                                          WhileAlive(*this, [this](const sdk::LoginResult& r) { OnLoginResult(r); }),
                                          WhileAlive(*this, [this](const BackendError& e) { OnLoginError(e); }));
}

// Has a success handler of its own in place of OnLoginResult, because this login goes on to load
// the account info. Failures take the common way through OnLoginError. An empty token ends the
// call with no event.
void PlayFabLogin::LoginWithFacebook(const std::string& accessToken, bool createAccount) {
    Log::Debug("PlayFabLogin::LoginWithFacebook with an access token");
    if (accessToken.empty()) return;
    BackendClient::LoginWithFacebook({Creating(createAccount), accessToken},
                                     WhileAlive(*this,
                                                [this](const sdk::LoginResult& result) {
                                                    // Set before the event, so that listeners of
                                                    // OnLoginSuccess already find the new id.
                                                    playFabId = result.PlayFabId;
                                                    OnLoginSuccess.Invoke(result.SessionTicket);
                                                    // Fills LoggedInUserInfo and leads to
                                                    // OnUserInfoLoaded; the logins that end in
                                                    // OnLoginResult leave this call to others.
                                                    GetAccountInfo();
                                                }),
                                     WhileAlive(*this, [this](const BackendError& e) { OnLoginError(e); }));
}

// ---- account, names and friends ----

void PlayFabLogin::GetAccountInfo() {
    Log::Debug(std::string("PlayFabLogin::GetAccountInfo IsClientLoggedIn: ") + TrueFalse(isClientLoggedIn()));
    // Without a login no request goes out and neither OnUserInfoLoaded nor OnPlayFabError is
    // raised.
    if (!isClientLoggedIn()) return;
    BackendClient::GetAccountInfo({}, WhileAlive(*this,
                                                 [this](const sdk::GetAccountInfoResult& result) {
                                                     // A reply without account info still stores an empty
                                                     // record. LoggedInUserInfo therefore has a value
                                                     // after any successful answer, which is what
                                                     // RefusedName tests before it lets a name through.
                                                     LoggedInUserInfo = result.AccountInfo.value_or(sdk::UserAccountInfo{});
                                                     // The creation time can be missing; the log line
                                                     // then ends after its prefix.
                                                     auto created = LoggedInUserInfo->Created;
                                                     Log::Debug("PlayFabLogin::OnGetAccountInfoSuccess " +
                                                                (created ? created->ToString() : std::string()));
                                                     OnUserInfoLoaded.Invoke();
                                                 }),
                                  WhileAlive(*this, [this](const BackendError& e) { OnPlayFabCallbackError(e); }));
}

// Looks up a player by display name and reports the id through OnAnotherUserInfoLoaded. An empty
// string stands for three outcomes: nobody found, the player's own account, or a failed request.
void PlayFabLogin::GetAnotherAccountInfo(const std::string& titleDisplayName) {
    sdk::GetAccountInfoRequest request;
    request.TitleDisplayName = titleDisplayName;
    BackendClient::GetAccountInfo(
        request,
        WhileAlive(*this,
                   [this](const sdk::GetAccountInfoResult& result) {
                       std::string found = result.AccountInfo ? result.AccountInfo->PlayFabId : std::string();
                       // The own account can only be recognised once LoggedInUserInfo is loaded;
                       // before that, its id is reported like any other.
                       bool own = LoggedInUserInfo && found == LoggedInUserInfo->PlayFabId;
                       OnAnotherUserInfoLoaded.Invoke(own ? std::string() : found);
                   }),
        WhileAlive(*this, [this](const BackendError& error) {
            // A failure raises two events: the empty result first, so that whoever waits for the
            // lookup is answered, then OnPlayFabError with the reason.
            OnAnotherUserInfoLoaded.Invoke(std::string());
            OnPlayFabCallbackError(error);
        }));
}

// Returns a reference into LoggedInUserInfo, or to a static empty string when there is no account
// or title info. The reference follows later changes of the name, so code that needs the old value
// must copy it, as CheckDisplayName does.
const std::string& PlayFabLogin::StoredDisplayName() const {
    static const std::string none;
    return LoggedInUserInfo && LoggedInUserInfo->TitleInfo ? LoggedInUserInfo->TitleInfo->DisplayName : none;
}

void PlayFabLogin::SetStoredDisplayName(const std::string& name) {
    // Without loaded account info the name is dropped, not kept for later. Missing title info, on
    // the other hand, is made on the spot.
    if (!LoggedInUserInfo) return;
    if (!LoggedInUserInfo->TitleInfo) LoggedInUserInfo->TitleInfo.emplace();
    LoggedInUserInfo->TitleInfo->DisplayName = name;
}

// The refusals both name operations share; 0 when the name may be sent.
int PlayFabLogin::RefusedName(const std::string& displayName, bool checkSame) const {
    // The order of the tests decides the code: -3 for no account info, -1 for an unchanged name,
    // -2 for a bad length. With checkSame set and no name stored yet, an empty name equals the
    // stored one and gives -1, not -2.
    if (!LoggedInUserInfo) return -3;
    if (checkSame && displayName == StoredDisplayName()) return -1;
    size_t length = Utf16Length(displayName);
    if (length < kShortestName || length > kLongestName) return -2;
    return 0;
}

// Common sender of both name operations. onChanged receives the name the backend returned, which
// is the one to store, rather than the one that was sent. A failure raises
// OnUserNameChecked(false, false) and does not reach onChanged or OnPlayFabError.
void PlayFabLogin::SendDisplayName(const std::string& displayName,
                                   std::function<void(const std::string&)> onChanged) {
    BackendClient::UpdateUserTitleDisplayName(
        {displayName},
        WhileAlive(*this, [onChanged](const sdk::UpdateUserTitleDisplayNameResult& r) { onChanged(r.DisplayName); }),
        WhileAlive(*this, [this](const BackendError&) { OnUserNameChecked.Invoke(false, false); }));
}

// A return of 0 means the request was sent, not that the name was accepted; that comes with
// OnUserNameChecked. force lifts only the same-name refusal, so the account info and length tests
// still apply.
int PlayFabLogin::UpdateDisplayName(const std::string& displayName, bool force) {
    if (int refused = RefusedName(displayName, !force)) return refused;
    SendDisplayName(displayName, [this](const std::string& returned) {
        // Compared before the stored name is overwritten; afterwards the two would be equal every
        // time. With "Anna" stored and "Bella" returned, the event is (true, true).
        bool changed = returned != StoredDisplayName();
        SetStoredDisplayName(returned);
        OnUserNameChecked.Invoke(true, changed);
    });
    return 0;
}

// Tries a name by really setting it on the backend and then changing back. With "Anna" stored and
// "Bella" tried, two updates go out, "Bella" and then "Anna", and the event comes after the
// second. A refused name stops after the first with (false, false).
int PlayFabLogin::CheckDisplayName(const std::string& displayName) {
    if (int refused = RefusedName(displayName, true)) return refused;
    // Copied by value, because the stored name can change before the answer arrives.
    std::string remembered = StoredDisplayName();
    SendDisplayName(displayName, [this, remembered](const std::string& returned) {
        // With no earlier name there is nothing to change back to, so the tried name stays as the
        // player's name.
        if (remembered.empty()) {
            SetStoredDisplayName(returned);
            OnUserNameChecked.Invoke(true, false);
            return;
        }
        // Makes the comparison in UpdateDisplayName come out as unchanged. Since the name sent now
        // equals the stored one, force has to be true, or RefusedName would answer -1 and the
        // tried name would stay on the backend.
        SetStoredDisplayName(remembered);
        // Changing back: that success reports (true, false), as the name now equals the stored one.
        UpdateDisplayName(remembered, true);
    });
    return 0;
}

// Finds out whether a user name is free by attempting a login with a random password.
// AccountNotFound means the name is free and gives (true, true); any other error, such as a wrong
// password, gives (false, true). The second value is true in every outcome here and does not mean
// "changed" as it does for display names.
void PlayFabLogin::CheckUserName(const std::string& name) {
    BackendClient::LoginWithPlayFab(
        {name, RandomString(30)}, WhileAlive(*this, [this](const sdk::LoginResult&) { OnUserNameChecked.Invoke(false, true); }),
        WhileAlive(*this, [this](const BackendError& error) {
            OnUserNameChecked.Invoke(error.errorCode == BackendError::AccountNotFound, true);
        }));
}

std::string PlayFabLogin::RandomString(int length) {
    // Seeded once, on the first call; later calls carry on the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    // The range takes in both ends, 33 to 125, which is 93 printable characters without the space.
    // The distribution is over int because the standard does not allow char as its type; a length
    // of 0 or less gives an empty string.
    std::uniform_int_distribution<int> code('!', '}');
    std::string text;
    for (int i = 0; i < length; ++i) text += char(code(generator));
    return text;
}

void PlayFabLogin::GetFriendsList() {
    // Not being logged in ends the call silently, so a listener should not count on
    // OnFriendsListLoaded following every request.
    if (!isClientLoggedIn()) return;
    BackendClient::GetFriendsList({true, false}, WhileAlive(*this,
                                                            [this](const sdk::GetFriendsListResult& result) {
                                                                // Only the id and display name are passed on, which
                                                                // keeps listeners independent of the backend's own
                                                                // record type. No friends means an event with an
                                                                // empty list.
                                                                std::vector<PlayFabFriendInfo> friends;
                                                                for (const auto& f : result.Friends)
                                                                    friends.push_back({f.FriendPlayFabId, f.TitleDisplayName});
                                                                OnFriendsListLoaded.Invoke(friends);
                                                            }),
                                  WhileAlive(*this, [this](const BackendError& e) { OnPlayFabCallbackError(e); }));
}

void PlayFabLogin::AddFriend(const std::string& friendPlayFabId) {
    BackendClient::AddFriend({friendPlayFabId},
                             WhileAlive(*this, [this](const sdk::AddFriendResult& r) { OnAddFriendResult.Invoke(r.Created); }),
                             WhileAlive(*this, [this](const BackendError& error) {
                                 // The plain false answers the caller waiting for this friend; the
                                 // reason follows separately through OnPlayFabError.
                                 OnAddFriendResult.Invoke(false);
                                 OnPlayFabCallbackError(error);
                             }));
}

// Asks whether a Facebook id belongs to a backend account. onChecked gets true or false once the
// request is answered, and false if it fails; with an empty id it is not called at all.
void PlayFabLogin::CheckFacebook(const std::string& facebookId, std::function<void(bool)> onChecked) {
    Log::Debug("PlayFabLogin::CheckFacebook facebookId = " + facebookId);
    if (facebookId.empty()) return;
    BackendClient::GetPlayFabIDsFromFacebookIDs(
        {{facebookId}}, WhileAlive(*this,
                                   [facebookId, onChecked](const sdk::GetPlayFabIDsFromFacebookIDsResult& result) {
                                       // An entry counts only if it is for the id asked about and
                                       // carries a backend id, so an entry with an empty PlayFabId
                                       // leaves the answer at false.
                                       bool linked = false;
                                       for (const auto& pair : result.Data)
                                           linked = linked || (pair.FacebookId == facebookId && !pair.PlayFabId.empty());
                                       if (onChecked) onChecked(linked);
                                   }),
        WhileAlive(*this, [this, onChecked](const BackendError& error) {
            if (onChecked) onChecked(false);
            OnPlayFabCallbackError(error);
        }));
}

// ---- linking ----

// The link step takes the signed-in user's id and sends nothing.
void PlayFabLogin::LinkGameCenterOrGooglePlay() {
    if (sdk::SocialPlatform::IsAuthenticated()) return;
    // The handler only logs, so the outcome reaches no listener and neither OnLinkSuccess nor
    // OnPlayFabError is raised.
    sdk::SocialPlatform::Authenticate(WhileAlive(*this, [](bool success) {
        std::string line = std::string("PlayFabLogin::LinkGameCenter authenticate result: ") + TrueFalse(success);
        success ? Log::Debug(line) : Log::Warning(line);
    }));
}

void PlayFabLogin::UnlinkGameCenterOrGooglePlay() { UnlinkGoogle(); }

// Google and Game Center links share OnLinkSuccess and OnUnlinkSuccess, and the string sent tells
// listeners which service it was. An empty code ends the call without an event.
void PlayFabLogin::LinkGoogle(const std::string& serverAuthCode) {
    Log::Debug("PlayFabLogin::LinkGoogle with a server authorisation code");
    if (serverAuthCode.empty()) return;
    BackendClient::LinkGoogleAccount({serverAuthCode, true},
                                     WhileAlive(*this, [this](const sdk::EmptyResult&) { OnLinkSuccess.Invoke("GooglePlay"); }),
                                     WhileAlive(*this, [this](const BackendError& e) { OnPlayFabCallbackError(e); }));
}

void PlayFabLogin::UnlinkGoogle() {
    BackendClient::UnlinkGoogleAccount(WhileAlive(*this, [this](const sdk::EmptyResult&) { OnUnlinkSuccess.Invoke("GooglePlay"); }),
                                       WhileAlive(*this, [this](const BackendError& e) { OnPlayFabCallbackError(e); }));
}

void PlayFabLogin::LinkGamecenter(const std::string& gameCenterId) {
    BackendClient::LinkGameCenterAccount({gameCenterId, true},
                                         WhileAlive(*this, [this](const sdk::EmptyResult&) { OnLinkSuccess.Invoke("GameCenter"); }),
                                         WhileAlive(*this, [this](const BackendError& e) { OnPlayFabCallbackError(e); }));
}

void PlayFabLogin::UnlinkGamecenter() {
    BackendClient::UnlinkGameCenterAccount(
        WhileAlive(*this, [this](const sdk::EmptyResult&) { OnUnlinkSuccess.Invoke("GameCenter"); }),
        WhileAlive(*this, [this](const BackendError& e) { OnPlayFabCallbackError(e); }));
}

// ---- server-script queries and the multiplayer token ----

void PlayFabLogin::UserOnlineStatus(const std::string& playFabId) {
    // Without a login no event is raised, so the status shown for that player stays as it was.
    if (!isClientLoggedIn()) return;
    // The parameter hides the member of the same name and is copied into both handlers, so that
    // answers for several players can be told apart whatever order they come in. A failed script
    // run reports the player as offline.
    ServerScript::Run("userOnlineStatus", {{"playFabId", playFabId}},
                      WhileAlive(*this, [this, playFabId](const ServerScript::Result& result) {
                          OnUpdateUserOnlineStatus.Invoke(playFabId, ServerScript::IsTrue(result));
                      }),
                      WhileAlive(*this, [this, playFabId](const BackendError&) {
                          OnUpdateUserOnlineStatus.Invoke(playFabId, false);
                      }));
}

// Passes on the integer the server script returned, or -2 when the run fails. Without a login
// onResult is not called, so a caller must not wait on it unconditionally.
void PlayFabLogin::CanChangeNickname(std::function<void(int)> onResult) {
    if (!isClientLoggedIn()) return;
    ServerScript::Run("canChangeNickname", sdk::Json::object(),
                      WhileAlive(*this, [onResult](const ServerScript::Result& result) {
                          if (onResult) onResult(ServerScript::Integer(result));
                      }),
                      WhileAlive(*this, [onResult](const BackendError& error) {
                          Log::Warning("CanChangeNickname() errorMessage = " + error.errorMessage);
                          if (onResult) onResult(-2);
                      }));
}

// Needs an earlier login in this component, because the event hands over playFabId together with
// the new ticket.
void PlayFabLogin::ConnectToPhoton() {
    std::string appId = PhotonAppId;
    // Trims a copy and leaves PhotonAppId as it is: " abc " becomes "abc". If the id is all
    // blanks, the first erase gets npos and empties the string; the second search then gives npos,
    // plus 1 wraps to 0, and erasing from 0 on an empty string is valid.
    appId.erase(0, appId.find_first_not_of(" \t\r\n"));
    appId.erase(appId.find_last_not_of(" \t\r\n") + 1);
    BackendClient::GetPhotonAuthenticationToken(
        {appId}, WhileAlive(*this,
                            [this](const sdk::GetPhotonAuthenticationTokenResult& result) {
                                _photonAuthTicket = result.PhotonCustomAuthenticationToken;
                                if (ShowDebug) {
                                    Log::Debug("Received the multiplayer authentication token");
                                    Log::Debug("Multiplayer user name: " + playFabId);
                                }
                                OnReadyConnectToPhoton.Invoke(playFabId, _photonAuthTicket);
                            }),
        WhileAlive(*this, [this](const BackendError& error) {
            Log::Debug("Could not get Auth Ticket From Photon. " + error.errorMessage);
            OnPlayFabError.Invoke(error.errorMessage);
        }));
}

// ---- handlers ----

void PlayFabLogin::OnLoginResult(const sdk::LoginResult& result) {
    // The flag and the id are set before the event, so a listener finds the login finished and can
    // read playFabId.
    isLoggingIn = false;
    playFabId = result.PlayFabId;
    OnLoginSuccess.Invoke(result.SessionTicket);
    Log::Debug("LOGIIIIIIN");
}

void PlayFabLogin::OnLoginError(const BackendError& error) {
    // Cleared before OnLoginFail is raised; a listener that calls LogIn again would otherwise be
    // turned away by its guard.
    isLoggingIn = false;
    std::string message = LoginErrorMessage(error);
    Log::Warning(message);
    OnLoginFail.Invoke(message);
    // Makes the next device login depend on a fresh GetDeviceId instead of an id left from the
    // failed attempt.
    android_id.clear();
    ios_id.clear();
}

// Common end for failed account, friend and link requests. It raises OnPlayFabError, not
// OnLoginFail, and leaves isLoggingIn alone.
void PlayFabLogin::OnPlayFabCallbackError(const BackendError& error) {
    RedWarning("PlayFabLogin::OnPlayFabCallbackError " + error.errorMessage);
    OnPlayFabError.Invoke(error.errorMessage);
}

// The HTTP code and the backend's message go to the warning only; subscribers get a fixed text
// chosen by platform.
void PlayFabLogin::OnTestDeviceIdHasAccountError(const BackendError& error) {
    RedWarning("PlayFabLogin::OnTestDeviceIdHasAccountError Error Code " + std::to_string(error.httpCode) + " " +
               error.errorMessage);
    // The warning above is given even when nobody listens; only the choice of text is skipped.
    if (OnPlayFabError.subscriberCount() == 0) return;
    switch (engine::Application::platform()) {
        case RuntimePlatform::IOS:
            return OnPlayFabError.Invoke("No account matches for GameCenter Account ");
        case RuntimePlatform::Android:
            return OnPlayFabError.Invoke("No account matches for Google Account ");
        default:
            return OnPlayFabError.Invoke("No account matches for Current Platform Account ");
    }
}

}  // namespace Project::Common::Utils::PlayFab
