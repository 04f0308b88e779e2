#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/shell/DontDestroyMonoSingleton.h"

namespace Project::Utils {

// Keeps the app's belief about whether the internet is reachable: about every
// 2 seconds (from the start of one probe to the start of the next) it fetches
// the home page of one of four sites, and the answer, or its absence within
// `timeout`, sets IsInternetAvailable. A failure moves on to the next site; a
// success keeps asking the same one. A timed-out request is abandoned, never
// cancelled, and its late answer is ignored.
//
// Every wait is on a deadline of the real-time clock or on the request's
// answer, never a frame-by-frame poll, so a window at rest sleeps between probes.
class CheckInternetService : public DontDestroyMonoSingleton<CheckInternetService> {
public:
    static constexpr const char* kStatusCommand = "showInternetStatus";

    // The deployment's four probe sites and its ping address, given to every watcher when it is made.
    static inline std::vector<std::string> deploymentSites;
    static inline std::string deploymentPingAddress;

    engine::Event<> onInternetConnectionAppear;
    engine::Event<> onInternetConnectionLost;
    float _checkInterval = 2;
    bool _isInternetAvailable = false;
    bool showconnectionStatus = false;
    float timeout = 5;
    bool _pingInWork = false;
    bool _forceCheck = false;
    int32_t urlIndex = 0;
    std::vector<std::string> networksUrl;
    std::string pingAddress;

    CheckInternetService();

    bool IsInternetAvailable() const { return _isInternetAvailable; }
    // Answers at once from the last probe and the device's network; never waits for a probe.
    void CheckInternet(std::function<void()> OnSuccess, std::function<void()> OnFail, bool isForceCheck);
    // The console command "showInternetStatus"; `args` holds the command word first.
    std::string CMDShowInternetStatus(const std::vector<std::string>& args);

    // The web probe: a GET of the current site.
    void CheckAndroidConnection();
    // The ping probe of the ping address, with no site rotation; nothing schedules it.
    void CheckiOSConnection();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    engine::Routine _Update();
    engine::Routine ProbeDeadline();
    void ScheduleNextProbe();
    void BeginProbe(bool rotates);
    void ProbeAnswered(uint64_t probe, bool success);
    void ProbeSucceeded();
    void ProbeFailed();
    void OnInternetConnectionAppear();
    void OnInternetConnectionLost();
    static double Now();

    double startTime = 0;
    double probeStartTime = 0;
    uint64_t probe_ = 0;     // the running probe; a late answer of an earlier one is ignored
    bool rotates_ = false;   // the running probe moves on to the next site when it fails
    engine::RoutineHandle scheduling_;
    engine::RoutineHandle deadline_;
};

}  // namespace Project::Utils
