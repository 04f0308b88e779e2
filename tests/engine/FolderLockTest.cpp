/*
 * Checks that a data folder has one holder at a time, even when both takers are in the same
 * process, which is why the error names this process's own id.
 */
#include "engine/core/FolderLock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

TEST(FolderLockTest, ASecondTakerIsRefusedWithTheHoldersProcessIdUntilTheLockIsDropped) {
    testing_support::TempFolder folder;
    std::string error;
    {
        auto first = engine::FolderLock::Take(folder.path(), error);
        ASSERT_TRUE(first) << error;
        EXPECT_FALSE(engine::FolderLock::Take(folder.path(), error));
        EXPECT_EQ(error, "the data folder " + folder.path().string() + " is in use by process " +
                             std::to_string(::getpid()) + "; close that game first or pass another --data-dir");
    }
    // first has been destroyed at the end of the block, which released the lock.
    EXPECT_TRUE(engine::FolderLock::Take(folder.path(), error)) << error;
}

}  // namespace
