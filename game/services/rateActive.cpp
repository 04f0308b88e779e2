/*
 * Decides at most once per process whether to show the rating prompt. Each settings update reaches
 * UpdateRemoteSettings, which counts the run and, when the prompt is due, starts isInternet; that
 * routine shows the prompt only after a site has answered.
 */
#include "game/services/rateActive.h"

#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/core/StaticState.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/PlayFabManager.h"
#include "game/state/PrefKeys.h"
#include "sdk/remote/RemoteSettings.h"

namespace wordgame {
namespace {

constexpr int32_t kRunsBeforePrompt = 3;

[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset(&rateActive::ResetStatics), true);

}  // namespace

void rateActive::ResetStatics() {
    start = false;
    deploymentTestSite.clear();
}

void rateActive::Awake() { sdk::RemoteSettings::Updated.Add(this, &rateActive::UpdateRemoteSettings); }

void rateActive::UpdateRemoteSettings() {
    if (start || sdk::RemoteSettings::GetBool("ReviewInGame", false)) return;
    // Set only past the test above, so an update with "ReviewInGame" true leaves the run uncounted
    // and a later one can still count it.
    start = true;
    int32_t runs = engine::SaturatingInt::Add(PrefKeys::count.Get(), 1);
    PrefKeys::count.Set(runs);
    // A stored count of 3 becomes 4 and passes; 2 becomes 3 and does not.
    if (runs > kRunsBeforePrompt && !PrefKeys::review.Has()) StartCoroutine(isInternet());
}

// One try per process: without an answer the next counted run asks again.
engine::Routine rateActive::isInternet() {
    engine::Log::Debug("start");
    auto request = engine::WebRequest::Get(deploymentTestSite);
    request->Send();
    co_await engine::WaitForWebRequest{request};
    if (!request->isDone() || request->text().empty()) {
        engine::Log::Debug("rateActive: no answer from " + deploymentTestSite + ": " + request->error());
        co_return;
    }
    Project::Common::Utils::PlayFab::PlayFabManager::Instance()->PlayFabStore()->GetHackItem("review");
    // Saved before the prompt appears, so closing it without rating still counts as asked.
    PrefKeys::review.Set(1);
    engine::PlayerPrefs::Save();
    if (_rate) _rate->SetActive(true);
}

void rateActive::reflect(engine::FieldVisitor& v) { v.Field("_rate", _rate); }

}  // namespace wordgame
