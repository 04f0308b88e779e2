#pragma once

#include "server/CallContext.h"

namespace backend {

// The catalog, purchases for virtual currency, consuming item uses, and the
// client's own currency calls. Those last answer APINotEnabledForGameClientAccess
// unless the server is started to allow them: a client that may add currency
// to itself can buy anything.
class EconomyCalls {
public:
    static void Register(CallTable& calls);
};

}  // namespace backend
