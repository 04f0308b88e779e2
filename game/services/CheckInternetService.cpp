/*
 * Runs a self-renewing cycle of connectivity probes and tells listeners each result. Start queues
 * _Update, which waits until a probe is due and begins it; the answer or ProbeDeadline, whichever
 * comes first, ends it, and the end queues _Update again. The fields _pingInWork and probe_ tie
 * the steps together: one marks a probe as running, the other numbers it so that stale answers can
 * be told apart. CheckInternet answers from the stored result, but it can also shorten the running
 * deadline or bring the next probe forward.
 */
#include "game/services/CheckInternetService.h"

#include <algorithm>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/ConsoleCommands.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/net/Ping.h"
#include "engine/net/WebRequest.h"
#include "game/backend/PlayFabManager.h"

namespace Project::Utils {
namespace {

using engine::Log;

// A probe only needs to know that a page came; a longer one counts as done at this size.
constexpr size_t kProbeBodyLimit = size_t(256) << 10;
// The ping's own limit lies beyond any timeout: the probe's deadline decides.
constexpr double kPingLimit = 10;

constexpr const char* kUsage =
    "For enable output status of Connection enter: \"showInternetStatus 1\" \n"
    "For disable output status of Connection enter: \"showInternetStatus 0\" ";

int32_t RandomFirstSite(size_t sites) {
    // With fewer than two sites the upper bound would fall below the lower one, which the
    // distribution does not allow. Both bounds are inclusive, so four sites give 0, 1 or 2.
    if (sites < 2) return 0;
    std::random_device entropy;
    return std::uniform_int_distribution<int32_t>(0, int32_t(sites) - 2)(entropy);
}

// The deployment's sites belong to one run of the game.
[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset([] {
                                                   CheckInternetService::deploymentSites.clear();
                                                   CheckInternetService::deploymentPingAddress.clear();
                                               }),
                                               true);

}  // namespace

// The members are copies, so clearing the deployment values later leaves an existing watcher's
// sites unchanged.
CheckInternetService::CheckInternetService() : networksUrl(deploymentSites), pingAddress(deploymentPingAddress) {}

void CheckInternetService::Start() {
    urlIndex = RandomFirstSite(networksUrl.size());
    startTime = Now();
    // Makes the first probe due in the next frame instead of one full interval after startTime.
    _forceCheck = true;
    ScheduleNextProbe();
    // The command may be called after this component is gone, so it holds a Ref and tests it
    // instead of using a bare this.
    engine::ConsoleCommands::Register(kStatusCommand, [self = engine::Ref<CheckInternetService>(this)](const auto& args) {
        return self ? self->CMDShowInternetStatus(args) : std::string("The connectivity watcher is not running");
    });
}

void CheckInternetService::CheckInternet(std::function<void()> OnSuccess, std::function<void()> OnFail,
                                         bool isForceCheck) {
    _forceCheck = isForceCheck;
    float before = timeout;
    bool online = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (online) {
        // A forced check wants a quick verdict, so its probe gets 2 seconds instead of 5.
        timeout = _forceCheck ? 2 : 5;
    } else {
        _isInternetAvailable = false;
        // Without a network the stored result is overruled at once, and a probe is forced even if
        // the caller did not ask for one.
        _forceCheck = true;
        timeout = 2;
    }
    // The waiting deadline sleeps for a time worked out from the old timeout. If 5 becomes 2 one
    // second into a probe, the old wait would last 4 more seconds, while the restarted one lasts
    // 1.
    if (_pingInWork && timeout != before) {
        StopCoroutine(deadline_);
        deadline_ = StartCoroutine(ProbeDeadline());
    }
    if (_forceCheck && !_pingInWork) ScheduleNextProbe();  // the forced probe starts in the next frame
    if (online && _isInternetAvailable) {
        if (OnSuccess) OnSuccess();
        return;
    }
    if (OnFail) OnFail();
}

std::string CheckInternetService::CMDShowInternetStatus(const std::vector<std::string>& args) {
    if (args.size() < 2) return kUsage;
    if (args[1] == "1" || args[1] == "0") {
        showconnectionStatus = args[1] == "1";
        return showconnectionStatus ? "showconnectionStatus set to true" : "showconnectionStatus set to false";
    }
    // Any other value leaves the switch as it was.
    return std::string("ERROR!!!\nUsage: ") + kUsage;
}

// Waits for the moment the next probe is due: the interval since the last
// start, or the next frame when a probe is forced. Restarted whenever that
// moment moves closer; a running probe restarts it when it ends.
engine::Routine CheckInternetService::_Update() {
    while (true) {
        double wait = _forceCheck ? 0 : startTime + _checkInterval - Now();
        if (wait > 0) {
            co_await engine::WaitForSecondsRealtime{wait};
        } else {
            // Also taken when the interval has just run out: the test below needs strictly more
            // than the interval, so an exact hit waits one more frame.
            co_await engine::NextFrame{};
        }
        // No rescheduling is needed here, because the end of the running probe calls
        // ScheduleNextProbe.
        if (_pingInWork) co_return;
        // Tested again after the wait, since a wake-up that comes slightly early must go round the
        // loop once more.
        if (Now() - startTime > _checkInterval || _forceCheck) {
            startTime = Now();
            _forceCheck = false;
            CheckAndroidConnection();
            co_return;
        }
    }
}

void CheckInternetService::ScheduleNextProbe() {
    // Stopping the earlier wait keeps a single scheduler alive, so two waits cannot both start a
    // probe.
    if (scheduling_) StopCoroutine(scheduling_);
    scheduling_ = StartCoroutine(_Update());
}

void CheckInternetService::CheckAndroidConnection() {
    // Must come before the empty-list exit: ProbeAnswered ignores a result unless a probe is
    // marked as running.
    BeginProbe(true);
    if (networksUrl.empty()) {  // a deployment always has its four; a bare test world may have none
        ProbeAnswered(probe_, false);
        return;
    }
    // Both the index and the list are public and can change between probes, so the index is
    // brought back into range before at() is called.
    urlIndex = std::clamp(urlIndex, 0, int32_t(networksUrl.size()) - 1);
    auto request = engine::WebRequest::Get(networksUrl.at(size_t(urlIndex)));
    request->maxResponseBytes = kProbeBodyLimit;
    // The probe number is captured by value, so the answer still carries its own number after
    // probe_ has moved on.
    request->Send([self = engine::Ref<CheckInternetService>(this), probe = probe_](engine::WebRequest& answered) {
        if (self) self->ProbeAnswered(probe, answered.result() == engine::WebRequest::Result::Success);
    });
}

void CheckInternetService::CheckiOSConnection() {
    BeginProbe(false);
    engine::Ping::Send(pingAddress, kPingLimit, [self = engine::Ref<CheckInternetService>(this), probe = probe_](engine::Ping& ping) {
        if (!ping.error().empty()) Log::Warning("CheckInternetService: the ping probe of " + ping.address() + " failed: " + ping.error());
        if (self) self->ProbeAnswered(probe, ping.isDone());
    });
}

void CheckInternetService::BeginProbe(bool rotates) {
    probeStartTime = Now();
    _pingInWork = true;
    rotates_ = rotates;
    // From here on, answers to earlier probes no longer match.
    ++probe_;
    deadline_ = StartCoroutine(ProbeDeadline());
}

// The probe fails once `timeout` has passed since it started; `timeout` may
// change meanwhile, and CheckInternet then restarts this wait.
engine::Routine CheckInternetService::ProbeDeadline() {
    do {
        double left = probeStartTime + timeout - Now();
        if (left > 0) {
            co_await engine::WaitForSecondsRealtime{left};
        } else {
            // Reached when the time left is zero but the limit is not yet strictly passed; the
            // loop then looks again at the end of the frame.
            co_await engine::WaitForEndOfFrame{};
        }
    } while (Now() - probeStartTime <= timeout);
    deadline_ = {};
    ProbeFailed();
}

void CheckInternetService::ProbeAnswered(uint64_t probe, bool success) {
    // Both tests are needed. If probe 7 times out, its late answer still matches the number but
    // finds _pingInWork false; once probe 8 runs, the flag is true again but 7 no longer matches.
    if (probe != probe_ || !_pingInWork) return;  // abandoned after its timeout
    StopCoroutine(deadline_);
    deadline_ = {};
    if (success) {
        ProbeSucceeded();
    } else {
        ProbeFailed();
    }
}

void CheckInternetService::ProbeSucceeded() {
    _isInternetAvailable = true;
    // Cleared before ScheduleNextProbe, because _Update gives up when it finds a probe running.
    _pingInWork = false;
    OnInternetConnectionAppear();
    ScheduleNextProbe();
}

void CheckInternetService::ProbeFailed() {
    _isInternetAvailable = false;
    _pingInWork = false;
    OnInternetConnectionLost();
    // Steps round the list, so with four sites index 3 is followed by 0. The empty test prevents a
    // division by zero.
    if (rotates_ && !networksUrl.empty()) urlIndex = int32_t((urlIndex + 1) % int32_t(networksUrl.size()));
    ScheduleNextProbe();
}

void CheckInternetService::OnInternetConnectionAppear() {
    auto* backend = Project::Common::Utils::PlayFab::PlayFabManager::Instance();
    // This runs after each successful probe, not only when the connection returns, so login is
    // requested again until the client is authenticated.
    if (!backend->IsClientAuthenticated()) backend->LogIn();
    if (showconnectionStatus) Log::Warning("CheckInternetService::OnInternetConnectionAppear Internet connection appear");
    onInternetConnectionAppear.Invoke();
}

void CheckInternetService::OnInternetConnectionLost() {
    if (showconnectionStatus)
        Log::Warning("CheckInternetService::OnInternetConnectionAppear Internet connection was lost");
    // Raised for each failed probe, so listeners can hear it many times during one outage.
    onInternetConnectionLost.Invoke();
}

double CheckInternetService::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

void CheckInternetService::reflect(engine::FieldVisitor& v) {
    v.Field("_checkInterval", _checkInterval);
    v.Field("_isInternetAvailable", _isInternetAvailable);
}

}  // namespace Project::Utils
