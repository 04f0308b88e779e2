/*
 * Checks that the device identifier is stored in the world's data folder and that the decimal
 * separator follows from a locale name. The identifier tests set dataFolder before the first
 * query, since that is where the identifier is kept.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

TEST(SystemInfoTest, DeviceIdIsMadeOnceAndKept) {
    testing_support::TempFolder folder;
    std::string first;
    {
        // This world ends with the scope, so the second one has to get the same identifier from
        // the folder.
        World world;
        world.systemInfo().dataFolder = folder.path();
        first = SystemInfo::deviceUniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
    }
    World world;
    world.systemInfo().dataFolder = folder.path();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
}

TEST(SystemInfoTest, BrokenDeviceIdFileIsMovedAsideAndReplaced) {
    testing_support::TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(folder.path() / "device-id") << "not an id\n";
    testing_support::LogCapture log;
    log.Expect(LogLevel::Warning, "device-id");
    World world;
    world.systemInfo().dataFolder = folder.path();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier().size(), 32u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved to"));
    int asideFiles = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path()))
        asideFiles += entry.path().filename().string().starts_with("device-id.corrupt-");
    // Each matching name adds 1, so the bad file must be kept exactly once.
    EXPECT_EQ(asideFiles, 1);
}

TEST(SystemInfoTest, DecimalSeparatorFollowsTheLocalesLanguage) {
    struct Case {
        const char* locale;
        char separator;
    };
    // The names vary in form, from a bare language to ones with region, encoding or modifier; an
    // empty name gives a point.
    for (auto [locale, separator] : std::vector<Case>{{"ru_RU.UTF-8", ','}, {"ru", ','}, {"uk_UA", ','},
                                                      {"de_DE@euro", ','}, {"en_US.UTF-8", '.'}, {"C.UTF-8", '.'},
                                                      {"POSIX", '.'}, {"", '.'}})
        EXPECT_EQ(SystemInfo::DecimalSeparatorOf(locale), separator) << locale;
}
