#pragma once

#include "server/CallContext.h"

namespace backend {

// The combined-info read, user data (an additive merge: keys sent are set,
// null values and KeysToRemove delete, other keys stay; DataVersion rises by
// one per write, under the account's write lock) and statistics.
class PlayerDataCalls {
public:
    static void Register(CallTable& calls);
};

}  // namespace backend
