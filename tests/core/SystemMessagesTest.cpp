/*
 * Tests the message panels and the popup queue on the ui/system_messages layout. Messages are
 * raised through WorldEvents or the shared Events object and reach the panels, while MessageQueue
 * opens popup objects one after another. The waits use different clocks: the queue goes by scaled
 * time and stands still in a pause, the toasts count real time. Event listeners and the tutorial
 * check are shared by the process, so the fixture clears them.
 */
#include "core/Events.h"
#include "core/MessageQueue.h"
#include "core/PanelBigSystemMsg.h"
#include "core/PanelSystemMsg.h"
#include "core/PanelWaitLoading.h"
#include "core/QueueComeReceiver.h"
#include "core/WorldEvents.h"
#include "engine/assets/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// Counts OnQueueCome calls, which lets the tests tell a popup shown at once (0) from one the queue
// brought up later (1).
struct Popup : engine::Component, QueueComeReceiver {
    int came = 0;
    void OnQueueCome() override { ++came; }
};

class SystemMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the layout loads, so what goes is left over from earlier tests and not a
        // listener of this test's own panels.
        Events::instance().ClearAllListeners();
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        root = engine::UiLayout::load(h.engine(), "ui/system_messages");
        ASSERT_NE(root, nullptr);
        big = root->getComponentInChildren<PanelBigSystemMsg>(true);
        wait = root->getComponentInChildren<PanelWaitLoading>(true);
        // Toast panels are told apart by whether they have an icon image; the ASSERT below demands
        // at least one of each kind.
        for (PanelSystemMsg* p : root->getComponentsInChildren<PanelSystemMsg>(true))
            (p->iconImage ? iconToast : toast) = p;
        ASSERT_TRUE(big && wait && toast && iconToast);
        big->Init();
        wait->Init();
        h.step();
    }
    // Runs before the harness member is destroyed, so no listener is left pointing at panels that
    // are gone.
    void TearDown() override {
        PanelSystemMsg::SetTutorialRunning({});
        Events::instance().ClearAllListeners();
    }
    Popup* popup(const char* name) {
        GameObject* o = h->createObject(name);
        auto* p = o->addComponent<Popup>();
        o->setActive(false);
        return p;
    }
    static bool up(const engine::Component* c) { return c->gameObject().activeSelf(); }

    engine::testing::Harness h;
    GameObject* root = nullptr;
    PanelBigSystemMsg* big = nullptr;
    PanelWaitLoading* wait = nullptr;
    PanelSystemMsg* toast = nullptr;
    PanelSystemMsg* iconToast = nullptr;
};

} // namespace

TEST_F(SystemMessages, PopupsComeOneAtATimeInOrder) {
    MessageQueue* q = MessageQueue::Instance();
    ASSERT_NE(q, nullptr);
    Popup* a = popup("a");
    Popup* b = popup("b");
    Popup* c = popup("c");
    q->AddMessage(&a->gameObject());
    q->AddMessage(&b->gameObject());
    q->AddMessage(&c->gameObject());
    EXPECT_TRUE(up(a));
    EXPECT_FALSE(up(b));
    EXPECT_EQ(a->came, 0) << "shown at once, so not told";

    h.runScaledSeconds(2);
    EXPECT_FALSE(up(b)) << "waits while the first is open";
    a->gameObject().setActive(false);
    // Closing is a bare setActive(false) with no call to the queue, so the queue needs some scaled
    // time to notice it; 0.55 s is enough.
    h.runScaledSeconds(0.55);
    EXPECT_TRUE(up(b));
    EXPECT_EQ(b->came, 1);
    EXPECT_FALSE(up(c));

    b->gameObject().setActive(false);
    h.runScaledSeconds(0.55);
    EXPECT_TRUE(up(c));
    EXPECT_EQ(c->came, 1);
    c->gameObject().setActive(false);
    h.runScaledSeconds(0.55);
    EXPECT_FALSE(q->IsShowing());
}

TEST_F(SystemMessages, NoPopupComesWhileThePauseLasts) {
    MessageQueue* q = MessageQueue::Instance();
    Popup* a = popup("a");
    Popup* b = popup("b");
    q->AddMessage(&a->gameObject());
    q->AddMessage(&b->gameObject());
    h->time().setTimeScale(0);
    a->gameObject().setActive(false);
    h.runRealSeconds(10);
    EXPECT_FALSE(up(b));
    h->time().setTimeScale(1);
    h.runScaledSeconds(0.55);
    EXPECT_TRUE(up(b));
}

TEST_F(SystemMessages, DestroyedCurrentPopupLetsTheNextShowAtOnce) {
    MessageQueue* q = MessageQueue::Instance();
    Popup* a = popup("a");
    q->AddMessage(&a->gameObject());
    h->destroyImmediate(&a->gameObject());
    Popup* b = popup("b");
    // No frame runs between the destroy and this call, so AddMessage itself must see that the
    // current popup is gone; otherwise b would wait behind it.
    q->AddMessage(&b->gameObject());
    EXPECT_TRUE(up(b));
}

TEST_F(SystemMessages, ToastsGoToThePanelOfTheirKindAndNotDuringTheTutorial) {
    struct Case {
        const char* icon;
        bool tutorial;
        bool plainUp, iconUp;
    };
    for (Case c : {Case{"", false, true, false}, Case{"wood", false, false, true},
                   Case{"", true, false, false}, Case{"wood", true, false, false}}) {
        // Both are hidden first, so that a panel left up by the previous row cannot pass for this
        // one's result.
        toast->Hide();
        iconToast->Hide();
        PanelSystemMsg::SetTutorialRunning([t = c.tutorial] { return t; });
        WorldEvents::SystemMsg("Inventory is full", c.icon);
        EXPECT_EQ(up(toast), c.plainUp) << c.icon << " tutorial " << c.tutorial;
        EXPECT_EQ(up(iconToast), c.iconUp) << c.icon << " tutorial " << c.tutorial;
    }
    EXPECT_EQ(iconToast->textMsg->text(), "Inventory is full");
}

TEST_F(SystemMessages, ToastIconFromItsPairsOrLoadedByName) {
    auto known = engine::Sprite::fromImage("known", nullptr);
    iconToast->iconPairs = {{"known", known}};
    engine::Image picture;
    picture.width = picture.height = 2;
    picture.rgba.assign(16, 255);
    h->assets().provideImage("icon/toast_test_loaded", picture);

    iconToast->Show("a", "known");
    EXPECT_EQ(iconToast->iconImage->sprite(), known);
    // Only the bare name is passed, while the image was provided under icon/, so the toast has to
    // add that prefix.
    iconToast->Show("b", "toast_test_loaded");
    ASSERT_NE(iconToast->iconImage->sprite(), nullptr);
    EXPECT_EQ(iconToast->iconImage->sprite()->size, glm::vec2(2, 2));
}

TEST_F(SystemMessages, ToastHidesThreeRealSecondsAfterTheLatestMessageEvenWhilePaused) {
    h->time().setTimeScale(0);
    WorldEvents::SystemMsg("first", "");
    h.runRealSeconds(2);
    WorldEvents::SystemMsg("second", "");
    // The second message came at 2 s and restarted the 3 s: at 4.9 s the toast is still up
    // although the first would have ended at 3, and at 5.1 s it is gone.
    h.runRealSeconds(2.9);
    EXPECT_TRUE(up(toast));
    EXPECT_EQ(toast->textMsg->text(), "second");
    h.runRealSeconds(0.2);
    EXPECT_FALSE(up(toast));
}

TEST_F(SystemMessages, SecondBigMessageWaitsUntilTheFirstIsClosed) {
    WorldEvents::SaveToDiskError();
    ASSERT_TRUE(up(big));
    const std::string first = big->textMsg->text();
    Events::instance().Raise(EventBigSystemMsg("#FileLoadErrorMessage"));
    EXPECT_EQ(big->textMsg->text(), first) << "the open message stays readable";
    EXPECT_EQ(big->Waiting(), 1u);

    h.step();
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SystemMessages/BigMessage/Box/Close")) << ui.lastError();
    // Closing brings the waiting message into the same panel, so it stays up; the second close
    // finds nothing waiting and hides it.
    EXPECT_TRUE(up(big));
    EXPECT_EQ(big->textMsg->text(), "#FileLoadErrorMessage");
    h.step();
    ASSERT_TRUE(ui.click("SystemMessages/BigMessage/Box/Close")) << ui.lastError();
    EXPECT_FALSE(up(big));
}

TEST_F(SystemMessages, WaitingOverlayShowsOnLoadingAndGoesWithFocus) {
    WorldEvents::EventStartLoading();
    EXPECT_TRUE(up(wait));
    // Losing focus closes the overlay for good: the return of focus below does not bring it back.
    h->sendApplicationFocus(false);
    EXPECT_FALSE(up(wait));
    h->sendApplicationFocus(true);
    EXPECT_FALSE(up(wait));
    // Losing focus with nothing opened leaves it hidden too.
    h->sendApplicationFocus(false);
    EXPECT_FALSE(up(wait));
}
