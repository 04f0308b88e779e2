#pragma once

#include "server/CallContext.h"

namespace backend {

// ExecuteCloudScript: runs one of ServerScripts and answers with the
// protocol's result record; a failed script is a successful call whose data carries Error.
class CloudScriptCalls {
public:
    static void Register(CallTable& calls);
};

}  // namespace backend
