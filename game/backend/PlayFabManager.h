#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/backend/PlayFabLogin.h"
#include "game/backend/PlayFabStore.h"
#include "game/shell/DontDestroyMonoSingleton.h"
#include "sdk/backend/DateTime.h"

namespace Project::Common::Utils::PlayFab {

// The game's single entry point to its backend account, for the whole
// process: it owns the login and data components (on child objects made on
// first use), sets the backend title id, follows the login state, and offers
// thin wrappers over the store: batched user-data pushes, statistics, item
// trades and a server-time request limited to one per 7 seconds.
class PlayFabManager : public Project::Utils::DontDestroyMonoSingleton<PlayFabManager> {
public:
    using Callback = std::function<void()>;

    bool logined = false;
    std::string sessionTicket;  // held for the record only; never written anywhere
    int checkAlreadyLoggedInInterval = 10;

    // The deployment's title id, handed to the backend client when the manager is made.
    static inline std::string deploymentTitleId;

    // Made on the first read, on a child object of their own.
    Project::Common::Utils::PlayFab::PlayFabLogin* PlayFabLogin();
    Project::Common::Utils::PlayFab::PlayFabStore* PlayFabStore();

    void SetUserData(std::shared_ptr<Project::Common::Utils::PlayFab::PlayFabStore::UserData> data, bool sendAfter);
    void SetUserData(const std::string& key, const std::string& value, bool sendAfter);
    void SetUserDataWDelay(const std::string& key, const std::string& value, float timeSec);
    void SendUserData(Callback onDataUpdated);
    void SetStatistics(const std::string& key, int value);
    int GetStatistics(const std::string& key) const;
    void SendCredits(int amount, Callback onSuccess);
    void SendGolds(int amount, Callback onSuccess);
    void BuyItem(const std::string& itemID, const std::string& currency, int price, Callback onSuccess,
                 Callback onFail);
    void ConsumeItem(const std::string& itemID, int count, Callback onSuccess);
    bool CanGetTime() const;
    bool GetTime(Callback onSuccess);
    sdk::DateTime::Ticks GetDiffTime() const;
    bool CanLogIn() const;
    void LogIn();
    bool IsClientAuthenticated() const;

    engine::Routine SetDataDelay(float timeSec);
    engine::Routine SetTimeDelay(float timeSec);
    void SendOnSuccess();

protected:
    void OnCreate() override;
    void Start() override;

private:
    void Push(Callback onDataUpdated);
    void LoginSucceeded(std::string ticket);
    void LoginFailed(std::string message);
    void StoreErrorIgnored(std::string message);

    engine::Ref<Project::Common::Utils::PlayFab::PlayFabLogin> _playFabLogIn;
    engine::Ref<Project::Common::Utils::PlayFab::PlayFabStore> _playFabStore;
    bool _pushingNow = false;
    bool _timePushingNow = false;
    std::vector<Callback> onTimeSuccess;
};

}  // namespace Project::Common::Utils::PlayFab
