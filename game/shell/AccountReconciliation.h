#pragma once

namespace wordgame {

// What both front ends' menus do after each login: read the account, bring
// the "review" flag of the device and the account into line (once either side
// has it, both do), and start the adverts, whether the read succeeded or not.
// It uses no scene object, so it works whichever scene is loaded.
class AccountReconciliation {
public:
    static void AfterLogin();

private:
    static void OnCombinedInfo(bool success);
    static void ReconcileReview();
};

}  // namespace wordgame
