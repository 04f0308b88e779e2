/*
 * Numbers the backend's account operations from 0 to 15. The values are written out, so an entry
 * added between two others does not shift the ones after it.
 */
#pragma once

namespace Project::Common::Utils::PlayFab {

// Account operations of the backend, by number.
enum class PlayFabAPIMethods {
    Generic = 0,
    RegisterPlayFabUser = 1,
    LoginWithPlayFab = 2,
    LoginWithDeviceId = 3,
    GetAccountInfo = 4,
    UpdateDisplayName = 5,
    SendAccountRecoveryEmail = 6,
    AddUsernamePassword = 7,
    LinkAndroidDeviceID = 8,
    LinkIOSDeviceID = 9,
    LinkFacebookId = 10,
    LinkGameCenterId = 11,
    UnlinkAndroidDeviceID = 12,
    UnlinkIOSDeviceID = 13,
    UnlinkFacebookId = 14,
    UnlinkGameCenterId = 15,
};

}  // namespace Project::Common::Utils::PlayFab
