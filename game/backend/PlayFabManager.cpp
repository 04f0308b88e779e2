/*
 * Owns the login and store components and fronts them for the rest of the game: user data,
 * statistics, purchases, server time and login state. Start makes both components and connects
 * their events; most other methods do nothing or return a neutral value while the component they
 * need is missing, so they belong after Start. Login events keep sessionTicket and logined up to
 * date. Two coroutines limit traffic, one gathering user data into a delayed push and one spacing
 * out time requests.
 */
#include "game/backend/PlayFabManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/backend/BackendClient.h"

namespace Project::Common::Utils::PlayFab {
namespace {

// Seconds after a GetTime request in which further calls only join the queue.
constexpr float kTimeWindowSeconds = 7.0f;

// Makes the component on a child object of its own, named after it.
template <class T>
T* MakeChildComponent(engine::GameObject& parent, const char* name) {
    return &engine::GameObject::Create(name, parent).AddComponent<T>();
}

}  // namespace

void PlayFabManager::OnCreate() {
    DontDestroyMonoSingleton::OnCreate();
    sdk::BackendClient::settings().titleId = deploymentTitleId;
}

void PlayFabManager::Start() {
    engine::Log::Debug("PlayFabManager.Start()");
    // The accessors make their component on first use, so both exist once Start is done.
    auto* login = PlayFabLogin();
    login->OnLoginSuccess.Add(this, &PlayFabManager::LoginSucceeded);
    login->OnLoginFail.Add(this, &PlayFabManager::LoginFailed);
    // Other failed requests of the login component, such as adding a friend, also raise this event
    // and so set logined to false.
    login->OnPlayFabError.Add(this, &PlayFabManager::LoginFailed);
    PlayFabStore()->OnPlayFabError.Add(this, &PlayFabManager::StoreErrorIgnored);
}

void PlayFabManager::LoginSucceeded(std::string ticket) {
    sessionTicket = std::move(ticket);
    logined = true;
}

void PlayFabManager::LoginFailed(std::string) { logined = false; }

// Deliberately empty: a store error leaves logined as it is.
void PlayFabManager::StoreErrorIgnored(std::string) {}

// Inside this class the bare name means this method, so the component type is written with its
// full namespace.
Project::Common::Utils::PlayFab::PlayFabLogin* PlayFabManager::PlayFabLogin() {
    if (!_playFabLogIn)
        _playFabLogIn = MakeChildComponent<Project::Common::Utils::PlayFab::PlayFabLogin>(gameObject(), "PlayFabLogin");
    return _playFabLogIn.get();
}

Project::Common::Utils::PlayFab::PlayFabStore* PlayFabManager::PlayFabStore() {
    if (!_playFabStore)
        _playFabStore = MakeChildComponent<Project::Common::Utils::PlayFab::PlayFabStore>(gameObject(), "PlayFabStore");
    return _playFabStore.get();
}

// ---- user data and statistics ----

void PlayFabManager::Push(Callback onDataUpdated) {
    if (_playFabStore) _playFabStore->PushUserData({}, {}, std::move(onDataUpdated));
}

void PlayFabManager::SetUserData(std::shared_ptr<Project::Common::Utils::PlayFab::PlayFabStore::UserData> data,
                                 bool sendAfter) {
    if (!_playFabStore) return;
    _playFabStore->CommitUserData(std::move(data));
    if (sendAfter) Push({});
}

void PlayFabManager::SetUserData(const std::string& key, const std::string& value, bool sendAfter) {
    if (!_playFabStore) return;
    _playFabStore->CommitUserData(key, value);
    if (sendAfter) Push({});
}

// Gathers several changes into one push. With timeSec 3, calls at 0 s and 1 s lead to a single
// push at 3 s that covers both; the delay given by the second call is not used.
void PlayFabManager::SetUserDataWDelay(const std::string& key, const std::string& value, float timeSec) {
    if (_playFabStore) _playFabStore->CommitUserData(key, value);
    if (_pushingNow) return;  // the entry rides with the push already scheduled
    StartCoroutine(SetDataDelay(timeSec));
    _pushingNow = true;
}

engine::Routine PlayFabManager::SetDataDelay(float timeSec) {
    co_await engine::WaitForSeconds{timeSec};
    Push({});
    _pushingNow = false;
}

void PlayFabManager::SendUserData(Callback onDataUpdated) {
    if (_playFabStore) Push(std::move(onDataUpdated));
}

void PlayFabManager::SetStatistics(const std::string& key, int value) {
    if (_playFabStore) _playFabStore->CommitStatistics(key, value);
}

// Gives 0 for a missing store or an unknown key, which cannot be told from a stored 0. Uses find
// so that reading adds no entry.
int PlayFabManager::GetStatistics(const std::string& key) const {
    if (!_playFabStore) return 0;
    auto found = _playFabStore->statistics.find(key);
    return found == _playFabStore->statistics.end() ? 0 : found->second;
}

// Neither names a currency, so neither sends anything.
void PlayFabManager::SendCredits(int, Callback) {}
void PlayFabManager::SendGolds(int, Callback) {}

// With no store, an empty item or an empty currency, neither callback is called.
void PlayFabManager::BuyItem(const std::string& itemID, const std::string& currency, int price, Callback onSuccess,
                             Callback onFail) {
    if (_playFabStore && !itemID.empty() && !currency.empty())
        _playFabStore->PurchasePlayFabItem(itemID, currency, price, std::move(onSuccess), std::move(onFail));
}

void PlayFabManager::ConsumeItem(const std::string& itemID, int count, Callback onSuccess) {
    if (_playFabStore) _playFabStore->ConsumePlayFabItem(itemID, count, std::move(onSuccess));
}

// ---- server time ----

bool PlayFabManager::CanGetTime() const {
    return !_timePushingNow && _playFabStore && !_playFabStore->TimeIsUpdating();
}

// The first call opens a window of kTimeWindowSeconds and asks the store; calls within it queue
// their callback and return false.
bool PlayFabManager::GetTime(Callback onSuccess) {
    if (_timePushingNow) {
        onTimeSuccess.push_back(std::move(onSuccess));
        return false;
    }
    _timePushingNow = true;
    StartCoroutine(SetTimeDelay(kTimeWindowSeconds));
    if (!_playFabStore) return false;
    onTimeSuccess.push_back(std::move(onSuccess));
    // The store's answer may come after this object is gone, so the reference is tested before
    // use.
    engine::Ref<PlayFabManager> self(this);
    return _playFabStore->GetPlayFabTime([self] {
        if (self) self->SendOnSuccess();
    });
}

engine::Routine PlayFabManager::SetTimeDelay(float timeSec) {
    co_await engine::WaitForSeconds{timeSec};
    _timePushingNow = false;
}

void PlayFabManager::SendOnSuccess() {
    // Moved out first, so that a callback calling GetTime does not change the list being walked.
    std::vector<Callback> waiting = std::move(onTimeSuccess);
    onTimeSuccess.clear();  // callbacks added while these run are dropped with them
    for (auto& callback : waiting)
        if (callback) callback();
    onTimeSuccess.clear();
}

sdk::DateTime::Ticks PlayFabManager::GetDiffTime() const {
    return _playFabStore ? _playFabStore->LocalDateTimeDiff() : sdk::DateTime::Ticks{0};
}

// ---- login ----

bool PlayFabManager::CanLogIn() const { return _playFabLogIn && !logined; }

// Does not make the component; before Start, or the first PlayFabLogin call, it only logs.
void PlayFabManager::LogIn() {
    if (_playFabLogIn)
        _playFabLogIn->LogIn();
    else
        engine::Log::Debug("Can't Login on PlayFab Login = null");
}

// Asks the client and ReloginNeeded, not logined, so the two can differ.
bool PlayFabManager::IsClientAuthenticated() const {
    return sdk::BackendClient::IsClientLoggedIn() && _playFabLogIn && !_playFabLogIn->ReloginNeeded;
}

}  // namespace Project::Common::Utils::PlayFab
