/*
 * Chains the steps after login: the account read ends in OnCombinedInfo, which compares the review
 * flags and then starts the adverts.
 */
#include "game/shell/AccountReconciliation.h"

#include "game/backend/PlayFabManager.h"
#include "game/services/appodeal.h"
#include "game/state/PrefKeys.h"

namespace wordgame {
namespace {

using Project::Common::Utils::PlayFab::PlayFabManager;

}  // namespace

void AccountReconciliation::AfterLogin() {
    PlayFabManager::Instance()->PlayFabStore()->GetCombinedInfo(&AccountReconciliation::OnCombinedInfo);
}

void AccountReconciliation::OnCombinedInfo(bool success) {
    // After a failed read the inventory cannot be relied on, so neither side is changed.
    if (success) ReconcileReview();
    // Repeated logins are fine, as Init returns early after its first run.
    appodeal::Instance()->Init();
}

void AccountReconciliation::ReconcileReview() {
    auto* store = PlayFabManager::Instance()->PlayFabStore();
    bool onAccount = store->HasItemInInventoty("review");
    bool onDevice = PrefKeys::review.Has();
    if (!onAccount && onDevice)
        store->GetHackItem("review");
    else if (onAccount && !onDevice)
        PrefKeys::review.Set(1);
}

}  // namespace wordgame
