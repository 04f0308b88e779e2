#pragma once

#include "server/CallContext.h"

namespace backend {

// The login calls (no ticket; the body's TitleId must be this server's) and
// the user name + password that an account adds for LoginWithPlayFab. The
// platform logins (Game Center, Google, Facebook) always fail: this server
// has no verifier for their tokens, and an unverified platform id would let
// anyone into any account linked to it.
class LoginCalls {
public:
    static void Register(CallTable& calls);
};

}  // namespace backend
