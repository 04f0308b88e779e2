/*
 * Checks how DeploymentProfile::Load turns a JSON file into settings and how it words its
 * refusals. Some tests read local.json or hosted.json from the deployment folder; others write a
 * profile to a temporary folder and load it from there. Profiles that must be accepted go through
 * LoadValid, broken ones through LoadError, which hands the message back for a substring match.
 * The large table damages one valid profile in one place at a time, so each message can be traced
 * to a single cause. No test relies on another having run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/config/DeploymentProfile.h"
#include "tests/support/TempFolder.h"

using sdk::DeploymentProfile;
using sdk::RemoteSettings;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// ADD_FAILURE marks the test as failed but lets it go on, so a usable path is still needed when
// the variable is unset. The fallback is "content" under the working directory; building a path
// from a null pointer would be undefined behaviour.
std::filesystem::path DeploymentFolder() {
    const char* content = std::getenv("WORDGAME_CONTENT_DIR");
    if (!content) ADD_FAILURE() << "WORDGAME_CONTENT_DIR is not set (ctest sets it)";
    return std::filesystem::path(content ? content : "content") / "deployment";
}

// An exception from Load is not caught here, so a refused profile fails the calling test with
// Load's own message.
DeploymentProfile LoadValid(const json& profile) {
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.path() / "profile.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. A named stream would have to be closed by hand first.
    std::ofstream(file) << profile.dump();
    return DeploymentProfile::Load(file);
}

std::string HostOf(const std::string& url) {
    auto start = url.find("://") + 3;
    return url.substr(start, url.find_first_of(":/", start) - start);
}

TEST(DeploymentProfileTest, LocalProfileRunsEverythingOnThisMachine) {
    DeploymentProfile local = DeploymentProfile::Load(DeploymentFolder() / "local.json");
    // ASSERT rather than EXPECT, because the next line reads through embeddedBackend and must not
    // run when it is empty.
    ASSERT_TRUE(local.embeddedBackend);
    EXPECT_EQ(local.embeddedBackend->port, 0) << "parallel runs never share a port";
    // With port 0 the real address is known only at run time, and UseBackend fills it in.
    // rateTestSite must follow the change and keep a trailing slash, although backendUrl itself
    // has none.
    local.UseBackend("http://127.0.0.1:40123");
    EXPECT_EQ(local.backendUrl, "http://127.0.0.1:40123");
    EXPECT_EQ(local.rateTestSite, "http://127.0.0.1:40123/");
    // Looked at after UseBackend, so that a site written in terms of the backend has its final
    // address by now.
    for (const auto& site : local.probeSites)
        EXPECT_TRUE(site.starts_with("http://127.0.0.1:") || site.starts_with("http://localhost:")) << site;
    EXPECT_EQ(local.packageIdentifier, "org.wordgame.slova");
    const RemoteSettings::Values expected = {
        {"intervalInterestialAd", 450},
        {"intervalWatchVideoAd", 600},
        {"isUnityRewardedVideo", false},
        {"ReviewInGame", false},
    };
    EXPECT_EQ(local.remoteSettings, expected);
}

TEST(DeploymentProfileTest, HostedProfileHasTheSameShapeWithPlaceholderHosts) {
    DeploymentProfile local = DeploymentProfile::Load(DeploymentFolder() / "local.json");
    DeploymentProfile hosted = DeploymentProfile::Load(DeploymentFolder() / "hosted.json");
    // Starts from a copy of the probe sites and adds the single addresses, so that one loop can
    // hold them all to the same rule.
    std::vector<std::string> urls = hosted.probeSites;
    urls.push_back(hosted.backendUrl);
    urls.push_back(hosted.rateTestSite);
    urls.push_back(hosted.remoteSettingsUrl);
    urls.push_back(hosted.storePageUrl);
    // The leading dot demands a name below example.com: "store.example.com" passes, while
    // "example.com" or "notexample.com" does not.
    for (const auto& url : urls) EXPECT_TRUE(HostOf(url).ends_with(".example.com")) << url;
    // The package and the remote settings must stay equal in both profiles, so a change to either
    // value in one JSON file has to be made in the other too.
    EXPECT_EQ(hosted.packageIdentifier, local.packageIdentifier);
    EXPECT_EQ(hosted.remoteSettings, local.remoteSettings);
    EXPECT_FALSE(hosted.embeddedBackend) << "a hosted build starts no server";
}

// Loads `text` from a file and returns the error, which must name the file first.
std::string LoadError(const std::string& text) {
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.path() / "profile.json";
    std::ofstream(file) << text;
    try {
        DeploymentProfile::Load(file);
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        // Searching backwards from position 0 can match only at position 0, so this is a "starts
        // with" test that never scans the rest of the message.
        EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
        return message;
    }
    // Reached only when Load accepted the text. The empty result then fails the caller's substring
    // check as well.
    ADD_FAILURE() << "loaded";
    return {};
}

TEST(DeploymentProfileTest, UnreadableJsonIsReportedWithItsPosition) {
    // Lines and columns count from 1. The third line is two spaces and "oops", so the first
    // character that cannot be parsed is at column 3.
    EXPECT_THAT(LoadError("{\n  \"titleId\": \"T1\",\n  oops\n}"),
                HasSubstr("malformed JSON: parse error at line 3, column 3"));
    EXPECT_THAT(LoadError("[1, 2]"), HasSubstr("expected a JSON object, found array"));
    // 1e400 is valid JSON grammar but beyond the largest double, about 1.8e308, so the parser
    // itself refuses it before the type of titleId matters.
    EXPECT_THAT(LoadError(R"({"titleId": 1e400})"), HasSubstr("malformed JSON: number overflow parsing '1e400'"));
    // The brackets are balanced, so depth is the only thing wrong here. The limit has to act on
    // hostile depth such as 50000 without running out of stack.
    EXPECT_THAT(LoadError(std::string(50000, '[') + std::string(50000, ']')), HasSubstr("nested deeper than 8 levels"));
    // 2 << 20 is 2097152, twice the limit. Spaces alone would also be malformed JSON, so the
    // expected message shows that size is judged first.
    EXPECT_THAT(LoadError(std::string(2 << 20, ' ')), HasSubstr("larger than 1048576 bytes"));
}

TEST(DeploymentProfileTest, BrokenFieldIsNamed) {
    // The sound profile that the cases damage. It has no embeddedBackend, which makes "{backend}"
    // an error in one case, and no frontEnd, which shows that both may be left out. The upper-case
    // end of multiplayerAppId shows that hexadecimal digits of either case are accepted.
    const json valid = {
        {"titleId", "A1b2"},
        {"backendUrl", "http://127.0.0.1:8787"},
        {"adAppKey", "00112233445566778899aabbccddeeff0011223344556677"},
        {"multiplayerAppId", "01234567-89ab-cdef-0123-456789ABCDEF"},
        {"probeSites", {"http://127.0.0.1:8787/", "http://localhost:8787/", "http://127.0.0.1:8787/status",
                        "http://localhost:8787/status"}},
        {"pingAddress", "127.0.0.1"},
        {"rateTestSite", "http://127.0.0.1:8787/"},
        {"packageIdentifier", "org.wordgame.slova"},
        {"storePageUrl", "https://store.example.com/slova"},
        {"remoteSettingsUrl", "http://127.0.0.1:8787/remote-settings.json"},
        {"remoteSettings", {{"intervalWatchVideoAd", 600}, {"ReviewInGame", true}}},
        {"simulatedAds",
         {{"fill", false}, {"failedLoads", 2}, {"loadSeconds", 0.5}, {"videoSeconds", 15}, {"skippableAfterSeconds", 5}}},
    };
    // Proves that the undamaged profile loads; otherwise a case could fail for a reason of its
    // own. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(LoadValid(valid).simulatedAds, (sdk::SimulatedAdSettings{false, 2, 0.5, 15, 5}));
    ASSERT_NO_THROW(LoadValid(valid));
    struct Case {
        // Changes one thing in a copy of the valid profile.
        std::function<void(json&)> breakIt;
        std::string expected;
    };
    // Paired cases separate rules that a single one would blur. One bad multiplayerAppId has a "g"
    // at the end; the other has 36 characters with the right digits but misplaced dashes. One
    // adAppKey is 47 characters long, the other has 48 with a "g". The integers 2147483648 and
    // -2147483649 each lie one step outside the 32-bit range. Nested faults must be named by their
    // full path, such as "probeSites[1]" or "embeddedBackend.port".
    const std::vector<Case> cases = {
        {[](json& p) { p.erase("titleId"); }, R"(field "titleId": missing)"},
        {[](json& p) { p["backendURL"] = "x"; }, R"(field "backendURL": unknown field)"},
        {[](json& p) { p["backendUrl"] = 8787; }, R"(field "backendUrl": expected a text, found number)"},
        {[](json& p) { p["multiplayerAppId"] = ""; }, R"(field "multiplayerAppId": expected a non-empty text)"},
        {[](json& p) { p["multiplayerAppId"] = "01234567-89ab-cdef-0123-456789abcdeg"; },
         R"(field "multiplayerAppId": expected a GUID)"},
        {[](json& p) { p["multiplayerAppId"] = "0123456789ab-cdef-0123-456789abcdef-"; },
         R"(field "multiplayerAppId": expected a GUID)"},
        {[](json& p) { p["titleId"] = "LOCAL"; }, R"(field "titleId": expected 4 hexadecimal characters, found "LOCAL")"},
        {[](json& p) { p["titleId"] = "A1G2"; }, R"(field "titleId": expected 4 hexadecimal characters)"},
        {[](json& p) { p["backendUrl"] = "http://127.0.0.1:8787/"; }, R"(field "backendUrl": expected a base address)"},
        {[](json& p) { p["backendUrl"] = "https://:8787"; }, R"(field "backendUrl": expected a base address)"},
        {[](json& p) { p["backendUrl"] = "https://host/x?y=1"; }, R"(field "backendUrl": expected a base address)"},
        {[](json& p) { p["rateTestSite"] = "127.0.0.1:8787"; },
         R"(field "rateTestSite": expected an http://, https:// or {backend} address)"},
        {[](json& p) { p["backendUrl"] = "{backend}"; }, R"(field "backendUrl": uses {backend}, but the profile has no embeddedBackend)"},
        {[](json& p) { p["embeddedBackend"] = {{"database", "../b.db"}, {"port", 0}}; },
         R"(field "embeddedBackend.database": expected a file name, without folders)"},
        {[](json& p) { p["embeddedBackend"] = {{"database", "b.db"}, {"port", 70000}}; },
         R"(field "embeddedBackend.port": expected a port from 0 (any free port) to 65535)"},
        {[](json& p) { p["embeddedBackend"] = {{"database", "b.db"}}; }, R"(field "embeddedBackend.port": missing)"},
        {[](json& p) { p["probeSites"] = "http://a/"; },
         R"(field "probeSites": expected a list of addresses, found string)"},
        {[](json& p) { p["probeSites"] = json::array(); }, R"(field "probeSites": expected 4 addresses, found 0)"},
        {[](json& p) { p["probeSites"].erase(0); }, R"(field "probeSites": expected 4 addresses, found 3)"},
        {[](json& p) { p["pingAddress"] = "dns.example.com"; },
         R"(field "pingAddress": expected an IPv4 address, found "dns.example.com")"},
        {[](json& p) { p["probeSites"][1] = true; }, R"(field "probeSites[1]": expected a text, found boolean)"},
        {[](json& p) { p["adAppKey"] = std::string(47, 'a'); },
         R"(field "adAppKey": expected 48 hexadecimal characters)"},
        {[](json& p) { p["adAppKey"] = std::string(47, 'a') + "g"; },
         R"(field "adAppKey": expected 48 hexadecimal characters)"},
        {[](json& p) { p["remoteSettings"] = json::array(); },
         R"(field "remoteSettings": expected an object, found array)"},
        {[](json& p) { p["remoteSettingsUrl"] = "file:///etc/passwd"; },
         R"(field "remoteSettingsUrl": expected an http://, https:// or {backend} address)"},
        {[](json& p) { p["remoteSettings"]["ReviewInGame"] = "yes"; },
         R"(field "remoteSettings.ReviewInGame": expected an integer or a boolean, found string)"},
        {[](json& p) { p["remoteSettings"]["intervalWatchVideoAd"] = 1.5; },
         R"(field "remoteSettings.intervalWatchVideoAd": expected an integer or a boolean, found number)"},
        {[](json& p) { p["remoteSettings"]["intervalWatchVideoAd"] = 2147483648; },
         R"(field "remoteSettings.intervalWatchVideoAd": integer out of the 32-bit range)"},
        {[](json& p) { p["remoteSettings"]["intervalWatchVideoAd"] = -2147483649; },
         R"(field "remoteSettings.intervalWatchVideoAd": integer out of the 32-bit range)"},
        {[](json& p) { p["frontEnd"] = "Classic"; }, R"(field "frontEnd": expected "main" or "classic", found "Classic")"},
        {[](json& p) { p["simulatedAds"].erase("fill"); }, R"(field "simulatedAds.fill": missing)"},
        {[](json& p) { p["simulatedAds"]["fillRate"] = 1; }, R"(field "simulatedAds.fillRate": unknown field)"},
        {[](json& p) { p["simulatedAds"]["fill"] = 1; }, R"(field "simulatedAds.fill": expected a boolean)"},
        {[](json& p) { p["simulatedAds"]["failedLoads"] = -1; },
         R"(field "simulatedAds.failedLoads": expected a whole number from 0 to 1000000, found -1)"},
        {[](json& p) { p["simulatedAds"]["videoSeconds"] = "15"; },
         R"(field "simulatedAds.videoSeconds": expected seconds from 0 to 3600, found "15")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh copy for each case, so that damage never adds up from one case to the next.
        json profile = valid;
        c.breakIt(profile);
        EXPECT_THAT(LoadError(profile.dump(2)), HasSubstr(c.expected));
    }
}

TEST(DeploymentProfileTest, FrontEndIsMainUnlessTheProfileSaysClassic) {
    // If the file cannot be opened, json::parse gets no input and throws, which fails the test.
    std::ifstream in(DeploymentFolder() / "local.json");
    json profile = json::parse(in);
    EXPECT_EQ(LoadValid(profile).frontEnd, "main");
    profile["frontEnd"] = "classic";
    EXPECT_EQ(LoadValid(profile).frontEnd, "classic");
}

TEST(DeploymentProfileTest, MissingFileIsNamed) {
    testing_support::TempFolder folder;
    // The folder exists but the file is never written, so opening it is the step that fails.
    std::filesystem::path file = folder.path() / "absent.json";
    try {
        DeploymentProfile::Load(file);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
        // The whole message is compared, so the wording of the system's error text counts too.
        EXPECT_EQ(std::string(error.what()), file.string() + ": cannot open: No such file or directory");
    }
}

TEST(DeploymentProfileTest, ExtremeIntegersAndBothBooleansLoad) {
    std::ifstream in(DeploymentFolder() / "local.json");
    json profile = json::parse(in);
    // Both ends of the 32-bit range must load; BrokenFieldIsNamed covers the first values beyond
    // them.
    profile["remoteSettings"] = {{"max", 2147483647}, {"min", -2147483648}, {"on", true}, {"off", false}};
    // The smallest int is written as a subtraction because 2147483648 does not fit an int: the
    // literal would take a wider type before the minus applied, and the value would no longer be
    // an int.
    const RemoteSettings::Values expected = {
        {"max", 2147483647}, {"min", -2147483647 - 1}, {"on", true}, {"off", false}};
    EXPECT_EQ(LoadValid(profile).remoteSettings, expected);
}

}  // namespace
