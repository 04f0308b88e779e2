#pragma once

#include "server/CallContext.h"

namespace backend {

// Account info, display names, friends, platform links and the multiplayer
// token. Linking a platform account needs the platform's verifier, which this
// server does not have, so links are refused rather than taken on trust.
class AccountCalls {
public:
    static void Register(CallTable& calls);
};

}  // namespace backend
