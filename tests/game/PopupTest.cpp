/*
 * Checks how popups are found through their manager and how it stacks, closes and reports them.
 * The fixture registers two scenes, one with a manager over four hidden popups and one empty, and
 * loads the first before each test. The tests then show popups by activating their game objects
 * and read the outcome from the manager, so a lookup has to find a popup that has never been
 * shown. The last test moves to the empty scene while a popup is still open.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/level/PopupGetMoreTipsView.h"
#include "game/shell/PlatformUtil.h"
#include "game/shell/PopupManager.h"
#include "game/shell/PopupMessage.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace wordgame;
using Project::UI::PopupManager;
using Project::UI::PopupView;

namespace {

// Close does nothing but deactivate the object, so taking the popup off the stack is left to the
// base class and the manager. Two distinct types are needed because GetRegisteredPopup looks a
// popup up by its type.
struct PopupA : PopupView {
    void Close() override { gameObject().SetActive(false); }
};
struct PopupB : PopupView {
    void Close() override { gameObject().SetActive(false); }
};

// A scene with a manager whose popups are its hidden children.
class PopupTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        SceneManager::Register("popups", 1, [] {
            GameObject& manager = GameObject::Create("Popups");
            manager.AddComponent<PopupManager>();
            Hidden<PopupA>(manager, "A");
            Hidden<PopupB>(manager, "B");
            auto& message = Hidden<PopupMessage>(manager, "Message");
            // The texts are wired by hand because this scene is built from bare objects; the alert
            // test reads its title and message back through these two pointers.
            message.TitleText = &GameObject::Create("Title", message.gameObject()).AddComponent<Text>();
            message.MsgText = &GameObject::Create("Text", message.gameObject()).AddComponent<Text>();
            auto& tips = Hidden<PopupGetMoreTipsView>(manager, "GetMoreTips");
            tips.btnComment = &GameObject::Create("Rate", tips.gameObject()).AddComponent<Button>();
        });
        SceneManager::Register("empty", 2, [] {});
        SceneManager::LoadScene("popups");
    }

    template <class T>
    static T& Hidden(GameObject& parent, const char* name) {
        // The object is deactivated before the component is added, so the popup is not attached to
        // an active object and does not count as shown while the scene is being built.
        GameObject& object = GameObject::Create(name, parent);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    static PopupManager& Manager() { return *PopupManager::Instance(); }
    template <class T>
    static T& Popup() {
        // The result is dereferenced unchecked, so this may be used only while T is registered.
        // The last test expects null and therefore calls GetRegisteredPopup itself.
        return *Manager().GetRegisteredPopup<T>();
    }
};

TEST_F(PopupTest, ShownPopupsStackAndCloseFromTheTop) {
    EXPECT_EQ(Manager().GetUpper(), nullptr);
    Manager().CloseCurrentPopup();  // nothing to close
    Popup<PopupA>().gameObject().SetActive(true);
    // Activation order is stacking order: B comes second, so it is the upper one, and closing it
    // brings A back to the top.
    Popup<PopupB>().gameObject().SetActive(true);
    EXPECT_EQ(Manager().GetUpper(), &Popup<PopupB>());
    Manager().CloseCurrentPopup();
    EXPECT_FALSE(Popup<PopupB>().gameObject().activeSelf());
    EXPECT_EQ(Manager().GetUpper(), &Popup<PopupA>());
    EXPECT_TRUE(Manager().IsShowing());
}

TEST_F(PopupTest, AlertShowsTheMessagePopup) {
    Project::Utils::PlatformUtil::ShowAlert("Нет сети", "Проверьте подключение");
    auto& message = Popup<PopupMessage>();
    EXPECT_TRUE(message.gameObject().activeSelf());
    EXPECT_EQ(message.TitleText->text, "Нет сети");
    EXPECT_EQ(message.MsgText->text, "Проверьте подключение");
    EXPECT_TRUE(Manager().IsShowing());
}

TEST_F(PopupTest, GetMoreTipsPopupIsNotListedAndHidesRatingOnceRated) {
    auto& tips = Popup<PopupGetMoreTipsView>();
    tips.gameObject().SetActive(true);
    EXPECT_FALSE(Manager().IsShowing()) << "its own enabling step does not list it";
    EXPECT_TRUE(tips.btnComment->gameObject().activeSelf());
    tips.Close();
    // The stored rating is set between two showings because the popup is expected to pick it up
    // when it is next shown.
    PlayerPrefs::SetInt("review", 1);
    tips.gameObject().SetActive(true);
    EXPECT_FALSE(tips.btnComment->gameObject().activeSelf());
}

TEST_F(PopupTest, SceneWithoutManagerShowsNoAlertAndTeardownIsQuiet) {
    Popup<PopupA>().gameObject().SetActive(true);
    SceneManager::LoadScene("empty");  // destroys the manager and its popups together
    Project::Utils::PlatformUtil::ShowAlert("t", "m");
    EXPECT_FALSE(Manager().IsShowing());
    EXPECT_EQ(Manager().GetRegisteredPopup<PopupMessage>(), nullptr);
}

}  // namespace
