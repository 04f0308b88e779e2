#pragma once

#include "server/SqlSession.h"

namespace backend {

// The tables, as numbered steps: a database records the last step it has, and
// opening it runs the later ones. A step once shipped never changes; a change
// is a new step. The caller runs this inside a transaction that keeps other
// server processes out while it migrates.
class Schema {
public:
    static void Migrate(SqlSession& session);
    static int LatestVersion();
};

}  // namespace backend
