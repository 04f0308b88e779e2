/*
 * Runs the rating prompt and the rate button of the get-more-tips popup against local HTTP
 * servers, and checks what is counted, stored, opened and granted. A settings update starts the
 * prompt: the run is counted, the test site is asked from the fourth run on, and a non-empty
 * answer shows the popup and earns one grant from the backend. The tests watch this through
 * preferences, log lines, opened links and the grant count. Requests finish in their own time, so
 * they are awaited with RunUntil, while delays are measured in frames or game time.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/RatePopup.h"
#include "game/services/CheckInternetService.h"
#include "game/services/WSANativeStore.h"
#include "game/services/rate.h"
#include "game/services/rateActive.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/main.h"
#include "sdk/remote/RemoteSettings.h"
#include "tests/game/BackendSceneFixture.h"

using namespace engine;
using wordgame::rate;
using wordgame::rateActive;

namespace {

constexpr const char* kStorePage = "https://store.example.com/apps/slova";

// The prompt as the game builds it at start, its test site on 127.0.0.1, over
// a logged-in account of our backend server.
class RatePromptTest : public testing_support::BackendSceneFixture {
protected:
    // The servers and both deployment addresses are set before the prompt is built. "/home"
    // answers with a page and "/empty" with an empty body, which lets a test tell a useful answer
    // from a mere connection.
    RatePromptTest() {
        StartServer();
        site.server().Get("/home", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>search</html>", "text/html");
        });
        site.server().Get("/empty", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "text/html");
        });
        rateActive::deploymentTestSite = site.url() + "/home";
        wordgame::WSANativeStore::deploymentStorePageUrl = kStorePage;
        wordgame::RatePopup::Build();
    }

    void LogIn() {
        OpenMenu();
        RunUntil(AdsStarted);
    }
    // Stands in for the remote settings reaching the game; this call is what sets the prompt going
    // in these tests.
    static void SettingsArrive(bool reviewInGame) { sdk::RemoteSettings::Fetch({{"ReviewInGame", reviewInGame}}); }
    // Reads the file on disk and not the values in memory, so it finds a key only once the
    // preferences have been flushed.
    bool SavedFileHas(const std::string& text) const {
        std::ifstream in(preferences->FilePath());
        std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return saved.find(text) != std::string::npos;
    }
    // The prompt's own line, "start", as it asks the test site.
    bool Asked() const {
        for (const auto& line : log.lines())
            if (line.level == LogLevel::Debug && line.message == "start") return true;
        return false;
    }
    bool answered() const { return log.Contains(LogLevel::Debug, "rateActive: no answer from"); }
    // The second argument makes the search include inactive objects, which is needed because the
    // popup is hidden for much of each test.
    GameObject* Popup() const { return ui().Find("PopupRate", true); }
    // Built from the current identifier at each call, so it follows a test that changes the
    // identifier.
    static std::string StoreLink() { return "market://details?id=" + Application::identifier(); }
    std::vector<std::string>& opened() const { return world->application().openedUrls; }

    testing_support::LocalHttpServer site;
};

TEST_F(RatePromptTest, TheFourthCountedRunAsksOnceWhenTheTestSiteAnswers) {
    // Each case is one launch: what is stored beforehand, what the settings and the test site say,
    // and what must be left afterwards.
    struct Case {
        const char* name;
        int storedCount;  // 0: absent
        bool reviewInGame;
        bool reviewStored;
        const char* testSite;  // "home", "empty" or "refused"
        int countAfter;        // 0: absent
        bool asked;
    };
    const Case cases[] = {
        {"first run", 0, false, false, "home", 1, false},
        {"third run", 2, false, false, "home", 3, false},
        {"fourth run", 3, false, false, "home", 4, true},
        {"a later run", 9, false, false, "home", 10, true},
        {"rating asked in game", 3, true, false, "home", 3, false},
        {"rated through the level", 3, false, true, "home", 4, false},
        {"test site empty", 3, false, false, "empty", 4, false},
        {"test site refused", 3, false, false, "refused", 4, false},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This static flag outlives a case, and only the first counted update of a process has an
        // effect, so without the reset all cases after the first counted one would do nothing.
        rateActive::start = false;  // as in a new process
        Popup()->SetActive(false);
        PlayerPrefs::DeleteKey("count");
        PlayerPrefs::DeleteKey("review");
        // A zero is left unstored so that the first run meets a missing key, not a stored 0.
        if (c.storedCount) PlayerPrefs::SetInt("count", c.storedCount);
        if (c.reviewStored) PlayerPrefs::SetInt("review", 1);
        std::string kind = c.testSite;
        rateActive::deploymentTestSite =
            kind == "refused" ? "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/"
                              : site.url() + "/" + kind;
        // Grants add up over the cases, so each case compares against the number it started with.
        int grantsBefore = ReviewGrants();
        log.Clear();

        SettingsArrive(c.reviewInGame);
        ui().RunFrames();
        // The count alone does not decide: "rated through the level" goes from 3 to 4 but must not
        // ask, since a rating is already stored. "Rating asked in game" stays at 3 and so fails
        // the first condition.
        bool requested = c.countAfter > 3 && !c.reviewStored;
        EXPECT_EQ(Asked(), requested) << "the test site is asked";
        // Either outcome ends the wait, the popup showing or the log reporting no answer, so a
        // case whose site fails does not wait for a popup that will not come.
        if (requested) RunUntil([&] { return Popup()->activeSelf() || answered(); });
        if (c.asked) RunUntil([&] { return ReviewGrants() > grantsBefore; });
        // Ten more frames give an unwanted popup or a second grant time to appear before the
        // checks.
        ui().RunFrames(10);

        EXPECT_EQ(PlayerPrefs::HasKey("count"), c.countAfter > 0);
        if (c.countAfter) {
            EXPECT_EQ(PlayerPrefs::GetInt("count"), c.countAfter);
        }
        EXPECT_EQ(Popup()->activeSelf(), c.asked);
        // Showing the prompt is itself enough to store "review"; no star has been tapped here.
        EXPECT_EQ(PlayerPrefs::HasKey("review"), c.asked || c.reviewStored);
        EXPECT_EQ(ReviewGrants() - grantsBefore, c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(SavedFileHas("\"review\"")) << "flushed at once";
        }
    }
}

// An update with "ReviewInGame" true leaves the process free to count a later one. The first
// update with false takes the count to 1, and the repeated one must leave it there.
TEST_F(RatePromptTest, OnlyTheFirstSettingsUpdateOfAProcessCounts) {
    SettingsArrive(true);
    ui().RunFrames();
    EXPECT_FALSE(PlayerPrefs::HasKey("count")) << "\"ReviewInGame\" true counts nothing";
    SettingsArrive(false);
    ui().RunFrames();
    SettingsArrive(false);
    ui().RunFrames();
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 1);
}

TEST_F(RatePromptTest, TheShownPromptSurvivesSceneLoads) {
    // With three runs stored, the next settings update makes this the fourth, the first that may
    // ask.
    PlayerPrefs::SetInt("count", 3);
    LogIn();
    SettingsArrive(false);
    RunUntil([&] { return Popup()->activeInHierarchy(); });
    EnterLevel(0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("main"));
    EXPECT_TRUE(Popup()->activeInHierarchy()) << "shown over whichever scene is loaded";
}

TEST_F(RatePromptTest, AStarLightsItsListOpensTheStoreFromFourAndClosesThePopup) {
    struct Case {
        int id;
        bool opensStore;
    };
    // The two picks lie on either side of the limit: three stars only close the popup, five also
    // open the store.
    for (const Case& c : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.id);
        Popup()->SetActive(true);
        ui().RunFrames();
        opened().clear();
        std::vector<rate*> stars;
        for (int id = 1; id <= wordgame::RatePopup::kStars; ++id)
            stars.push_back(ui().Find("Star" + std::to_string(id))->GetComponent<rate>());
        // Every image gets a grey first, so that a star lit by the previous case cannot pass for
        // one lit by this tap.
        for (rate* star : stars)
            for (auto& image : star->images) image->color = Color{0.5f, 0.5f, 0.5f, 1};
        ui().Tap(stars[size_t(c.id - 1)]->gameObject());
        for (int id = 1; id <= wordgame::RatePopup::kStars; ++id) {
            Color shown = stars[size_t(id - 1)]->GetComponent<Image>()->color;
            // The tapped star and those before it light up: a tap on star 3 lights 1 to 3 and
            // leaves 4 and 5 grey.
            EXPECT_EQ(shown == rate::kLit, id <= c.id) << "star " << id;
        }
        EXPECT_EQ(opened(), c.opensStore ? std::vector<std::string>{StoreLink()} : std::vector<std::string>{});
        EXPECT_TRUE(Popup()->activeSelf());
        // At 60 frames a second, 17 frames are about 0.283 s and the popup must still be open; two
        // more make about 0.317 s, just past the 0.3 s delay.
        ui().RunFrames(17);
        EXPECT_TRUE(Popup()->activeSelf());
        ui().RunFrames(2);
        EXPECT_FALSE(Popup()->activeSelf()) << "closed 0.3 s after the pick";
    }
}

TEST_F(RatePromptTest, OnAPhoneTheStoreLinkNamesThePackage) {
    world->application().identifier = "org.example.words";
    wordgame::WSANativeStore::ShowAppStorePage();
    // The first call ran on the fixture's phone platform and used the package link; on the desktop
    // the same call must open the configured store page.
    world->application().platform = RuntimePlatform::Desktop;
    wordgame::WSANativeStore::ShowAppStorePage();
    EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=org.example.words", kStorePage}));
}

// The get-more-tips popup's rate button.
class RateLinkTest : public RatePromptTest {
protected:
    // The tip count and the list of opened links are taken just before the tap, so that entering
    // the level and showing the popup cannot affect them.
    void OpenRateButton() {
        EnterLevel(0);
        ui().Find("PopupGetMoreTips", true)->SetActive(true);
        ui().RunFrames();
        tipsBefore = wordgame::main::getHelp();
        opened().clear();
        ui().Tap("BtnRate");
    }
    // Steps whole frames until the game clock reaches the given time, so it may stop up to one
    // frame past it and does nothing if the time has already passed.
    void RunGameTimeTo(double time) {
        while (Time::time() < time) ui().RunFrames();
    }
    int32_t tipsBefore = 0;
};

TEST_F(RateLinkTest, OfflineItShowsTheMessageOnly) {
    ui().RunFrames(2);  // the watcher has not yet had an answer
    world->application().reachability = NetworkReachability::NotReachable;
    Project::Utils::CheckInternetService::deploymentSites.clear();
    OpenRateButton();
    GameObject* message = ui().Find("PopupMessage", true);
    ASSERT_TRUE(message->activeSelf());
    EXPECT_EQ(message->FindChild("Card")->FindChild("Title")->GetComponent<Text>()->text, "Ошибка");
    EXPECT_EQ(message->FindChild("Card")->FindChild("Message")->GetComponent<Text>()->text,
              "Отсутствует подключение к интернету.\nПожалуйста, убедитесь, что ваше устройство подключено к Интернету "
              "и повторите попытку");
    // Three seconds outlast the two-second wait for the tips, so a grant that was merely delayed
    // would show up here.
    RunGameTimeTo(Time::time() + 3);
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("review"));
    EXPECT_EQ(wordgame::main::getHelp(), tipsBefore);
    EXPECT_EQ(ReviewGrants(), 0);
}

TEST_F(RateLinkTest, OnlineItOpensTheStoreStoresReviewAndGrantsTenTipsTwoSecondsLater) {
    // The account has to be logged in before the tap, because the test goes on to wait for the
    // backend to record the review grant.
    LogIn();
    OpenRateButton();
    EXPECT_EQ(opened(), std::vector<std::string>{StoreLink()});
    EXPECT_EQ(PlayerPrefs::GetInt("review"), 1) << "at once";
    double clicked = Time::time();
    RunUntil([&] { return ReviewGrants() == 1; });
    // The two readings bracket the two-second delay by 0.05 s, or three frames, on each side. The
    // backend's grant has to arrive before the first of them, which is why the click time is kept
    // and not measured after the wait.
    RunGameTimeTo(clicked + 1.95);
    EXPECT_EQ(wordgame::main::getHelp(), tipsBefore);
    RunGameTimeTo(clicked + 2.05);
    EXPECT_EQ(wordgame::main::getHelp(), tipsBefore + 10);

    // Leaving the level within the wait forfeits the tips.
    ui().Find("PopupGetMoreTips", true)->SetActive(true);
    ui().RunFrames();
    // With "review" stored, showing the popup hides the rate button, so it is switched on by hand
    // after the popup's own frame to allow a second tap.
    ui().Find("BtnRate", true)->SetActive(true);
    ui().Tap("BtnRate");
    wordgame::SceneLoaderController::Instance()->LoadMenu();
    // The wait runs past the two seconds in the menu, and the total must still hold only the first
    // ten tips.
    RunGameTimeTo(Time::time() + 3);
    EXPECT_EQ(wordgame::main::getHelp(), tipsBefore + 10);
}

}  // namespace
