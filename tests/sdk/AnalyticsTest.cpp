/*
 * Sends events through the static Analytics interface and checks its two records, a file with one
 * JSON object a line and a list in memory. That state is shared by the whole process, so the
 * fixture resets it before each test and supplies a fresh folder. Events may come before Open,
 * which settles the folder once; further tests cover a file that can't be written for a while, a
 * line cut short and a reset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/StaticState.h"
#include "sdk/analytics/Analytics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using sdk::Analytics;
using engine::LogLevel;
using nlohmann::json;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { engine::StaticState::ResetAll(); }

    std::filesystem::path file() const { return folder.path() / Analytics::fileName; }

    // A file that doesn't exist gives an empty list, and the line break ending the last line adds
    // no empty entry.
    std::vector<std::string> FileLines() const {
        std::ifstream in(file());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Parsing throws on a broken line and at() on a missing name, so either ends the test as a
    // failure.
    std::vector<std::string> EventNamesInFile() const {
        std::vector<std::string> names;
        for (const auto& line : FileLines()) names.push_back(json::parse(line).at("event").get<std::string>());
        return names;
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

TEST_F(AnalyticsTest, EventsAreWrittenAsJsonLinesAndKeptInMemory) {
    Analytics::Open(folder.path());
    Analytics::CustomEvent("FirstLaunch");
    Analytics::CustomEvent("LevelType", {{"Value", "Android"}});
    Analytics::CustomEvent("Level", {{"Value", 3}, {"share", 0.5}, {"replay", false}});

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    std::vector<json> events;
    for (const auto& line : lines) events.push_back(json::parse(line));
    const std::regex utcTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& event : events) EXPECT_TRUE(std::regex_match(event.at("time").get<std::string>(), utcTime));

    EXPECT_EQ(events[0].at("event"), "FirstLaunch");
    // An event without parameters is written with an empty object, not with null or without the
    // key.
    EXPECT_EQ(events[0].at("params"), json::object());
    EXPECT_EQ(events[1].at("params"), (json{{"Value", "Android"}}));
    EXPECT_EQ(events[2].at("params"), (json{{"Value", 3}, {"share", 0.5}, {"replay", false}}));
    // The JSON library holds 3 and 3.0 equal, so the comparison above wouldn't notice an integer
    // written as a floating-point number.
    EXPECT_TRUE(events[2].at("params").at("Value").is_number_integer());

    const auto& recorded = Analytics::RecordedEvents();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1].name, "LevelType");
    EXPECT_EQ(recorded[1].params, (Analytics::Parameters{{"Value", "Android"}}));
    EXPECT_EQ(recorded[2].params.at("Value"), Analytics::Value(std::int64_t(3)));
    // Both records must carry the same time text; reading the clock once for each could give
    // different milliseconds.
    EXPECT_EQ(recorded[2].time, events[2].at("time"));
}

TEST_F(AnalyticsTest, EventsSentBeforeOpenAreWrittenWhenItOpens) {
    Analytics::CustomEvent("FirstLaunch");
    EXPECT_FALSE(std::filesystem::exists(file()));
    Analytics::Open(folder.path());
    Analytics::CustomEvent("LevelType", {{"Value", "Ios"}});
    EXPECT_EQ(EventNamesInFile(), (std::vector<std::string>{"FirstLaunch", "LevelType"}));
}

TEST_F(AnalyticsTest, UnwritableFileWarnsOnceAndLosesNoEvent) {
    // A directory in the file's place makes opening it for writing fail, whereas permission bits
    // wouldn't stop root.
    std::filesystem::create_directory(file());  // unwritable even for root
    log.Expect(LogLevel::Warning, file().string());
    Analytics::Open(folder.path());
    Analytics::CustomEvent("FirstLaunch");
    Analytics::CustomEvent("Level", {{"Value", 0}});
    EXPECT_EQ(log.Count(LogLevel::Warning, file().string()), 1);
    EXPECT_EQ(Analytics::RecordedEvents().size(), 2u);

    // With the path free again, the next event also brings the two held back, in the order they
    // were sent.
    std::filesystem::remove(file());
    Analytics::CustomEvent("Level", {{"Value", 1}});
    EXPECT_EQ(EventNamesInFile(), (std::vector<std::string>{"FirstLaunch", "Level", "Level"}));
}

TEST_F(AnalyticsTest, TornLastLineFromACrashLeavesNewLinesWhole) {
    // The second line has no line break, as if the process died while writing. Without one added
    // before the next event, "New" would join the torn text and the file would have two lines,
    // neither the new event alone.
    std::ofstream(file()) << "{\"event\":\"Old\"}\n{\"event\":\"Tor";
    Analytics::Open(folder.path());
    Analytics::CustomEvent("New");

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"event\":\"Tor");
    EXPECT_EQ(json::parse(lines[2]).at("event"), "New");
}

TEST_F(AnalyticsTest, FolderIsSetOnce) {
    testing_support::TempFolder other;
    log.Expect(LogLevel::Warning, "already writing to");
    Analytics::Open(folder.path());
    // The second folder is refused with a warning, and events keep going to the first.
    Analytics::Open(other.path());
    Analytics::CustomEvent("FirstLaunch");
    EXPECT_EQ(Analytics::filePath(), file());
    EXPECT_EQ(EventNamesInFile(), std::vector<std::string>{"FirstLaunch"});
    EXPECT_FALSE(std::filesystem::exists(other.path() / Analytics::fileName));
}

TEST_F(AnalyticsTest, ResetForgetsEventsAndFolder) {
    Analytics::Open(folder.path());
    Analytics::CustomEvent("FirstLaunch");
    // The path is cleared along with the events, so writing needs a new call of Open.
    engine::StaticState::ResetAll();
    EXPECT_TRUE(Analytics::RecordedEvents().empty());
    EXPECT_TRUE(Analytics::filePath().empty());
}

}  // namespace
