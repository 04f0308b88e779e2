#pragma once

#include "server/CallContext.h"

namespace backend {

// Title-wide reads: the server's time, the news file, and the title data
// (the remote settings document's members, as texts).
class TitleCalls {
public:
    static void Register(CallTable& calls);
};

}  // namespace backend
