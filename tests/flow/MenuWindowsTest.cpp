/*
 * Drives the menu's panel manager, its message boxes and its button sounds in an engine harness
 * and checks what each call leaves open, closed, reported or audible. The manager is tested on a
 * small tree built from inline XML, where one step of the harness runs its start-up before a test
 * begins. The message box is tested on the menu's own layout, with taps sent by path. The sound
 * test renders audio into memory and measures its peak. The manager's pending window and its
 * advertisement check are static, so they outlive a fixture and a test that sets one must see it
 * cleared.
 */
#include "flow/MainMenuWindowsManager.h"
#include "flow/MessageBox.h"
#include "flow/UIWindow.h"
#include "game/GameComponents.h"

#include "core/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Counts the calls the manager makes to each hook. The fixture puts it on panel B only, so a count
// that moves while another panel opens or closes tells whether B was wrongly or rightly notified.
struct CountingWindow : UIWindow {
    int initialized = 0, updates = 0, opened = 0, closed = 0;
    void Initialize() override { ++initialized; }
    void ManualUpdate() override { ++updates; }
    void OnWindowOpenEvent() override { ++opened; }
    void OnWindowClosedEvent() override { ++closed; }
};

// Panels: A with companions X and Y, B, X, Y, Sticky (ignores hiding), the main panel, and two
// panels sharing the id Twin.
constexpr const char* kPanels = R"(<Layout><Object name="Root">
  <Canvas/>
  <MainMenuWindowsManager>
    <Panel path="MainMenu" main="true"/>
    <Panel path="A" additions="X Y"/>
    <Panel path="B"/>
    <Panel path="X"/>
    <Panel path="Y"/>
    <Panel path="Sticky" ignoreHidding="true"/>
    <Panel path="TwinOne"/>
    <Panel path="TwinTwo"/>
  </MainMenuWindowsManager>
  <Object name="MainMenu"><CanvasGroup/></Object>
  <Object name="A"><CanvasGroup/></Object>
  <Object name="B"><CanvasGroup/></Object>
  <Object name="X"/>
  <Object name="Y"/>
  <Object name="Sticky"/>
  <Object name="TwinOne"/>
  <Object name="TwinTwo"/>
  <Object name="WindowProcessing" active="false"/>
</Object></Layout>)";

class MenuWindows : public ::testing::Test {
protected:
    // The component types are registered before any layout is loaded, because the XML names them
    // as tags.
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    }
    // Order matters here. The twins load under distinct paths and are renamed before the first
    // step, and the counting window is attached before it too, so start-up finds both in place.
    void build(const char* xml = kPanels) {
        root = engine::UiLayout::loadFromString(h.engine(), xml);
        ASSERT_NE(root, nullptr);
        // The two twins answer to one id.
        if (auto* t = root->transform().find("TwinOne")) t->gameObject().setName("Twin");
        if (auto* t = root->transform().find("TwinTwo")) t->gameObject().setName("Twin");
        window = root->transform().find("B")->gameObject().addComponent<CountingWindow>();
        m = root->getComponent<MainMenuWindowsManager>();
        ASSERT_NE(m, nullptr);
        // Runs the manager's start-up: windows are registered and initialized, all panels close
        // and the main one opens.
        h.step();
        // Subscribed after start-up, so the opening of the main panel is not in the list and tests
        // can compare it from empty.
        m->OnWindowOpenEvent.addListener([this](const std::string& id) { events.push_back(id); });
    }
    // Reads the object's own active flag. The name must exist in the layout, as the result of the
    // search is used unchecked.
    bool open(const char* name) const { return root->transform().find(name)->gameObject().activeSelf(); }
    // Works only for MainMenu, A and B, the panels that carry a CanvasGroup.
    float alpha(const char* name) const {
        return root->transform().find(name)->gameObject().getComponent<engine::CanvasGroup>()->alpha();
    }

    engine::testing::Harness h;
    GameObject* root = nullptr;
    MainMenuWindowsManager* m = nullptr;
    CountingWindow* window = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(MenuWindows, StartUpRegistersWindowsClosesEverythingAndOpensTheMainPanel) {
    // The layout has no panel called Shop. The request must still be consumed at start-up, leaving
    // the main panel open and the static string empty for whoever starts next.
    MainMenuWindowsManager::NeedWindowOpen = "Shop";
    build();
    EXPECT_EQ(MainMenuWindowsManager::Instance(), m);
    EXPECT_TRUE(open("MainMenu"));
    for (const char* closed : {"A", "B", "X", "Y", "Sticky"})
        EXPECT_FALSE(open(closed)) << closed;
    EXPECT_EQ(MainMenuWindowsManager::NeedWindowOpen, "");
    ASSERT_EQ(m->UIWindowList.size(), 1u);
    EXPECT_EQ(window->initialized, 1);
    EXPECT_EQ(window->closed, 1) << "closed by the start-up's close-all";

    const int before = window->updates;
    h.frames(3);
    EXPECT_EQ(window->updates, before + 3) << "stepped once a frame while closed too";

    m->OpenWindow("B");
    EXPECT_EQ(window->opened, 1);
    m->OpenWindow("A");
    EXPECT_EQ(window->opened, 1) << "another panel's id is not its own";
    // Start-up gave the first close, and the two opens together add just one more.
    EXPECT_EQ(window->closed, 2);
}

TEST_F(MenuWindows, OpeningWithTheOthersClosedKeepsCompanionsAndRaisesTheEventForEach) {
    build();
    m->OpenWindowWithoutClosingAll("B");
    // Drops the event from opening B, so that only those of the next call are compared.
    events.clear();
    // The second argument closes the other panels and the last one forces. A opens without force,
    // since it does not ignore hiding, and its additions X and Y are spared from the closing.
    EXPECT_EQ(m->OpenPanel("A", true, false, false), m->GetPanelById("A"));
    EXPECT_TRUE(open("A") && open("X") && open("Y"));
    EXPECT_FALSE(open("B"));
    EXPECT_FALSE(open("MainMenu"));
    // The event for a companion carries the id of the panel that was asked for: A, A, A and not A,
    // X, Y.
    EXPECT_EQ(events, (std::vector<std::string>{"A", "A", "A"})) << "the panel, then each companion";
    EXPECT_EQ(m->GetCurrentPanel()->GetPanelId(), "A");

    // Without closing the others the open panels stay.
    m->OpenWindowWithoutClosingAll("B");
    EXPECT_TRUE(open("A") && open("B") && open("X"));
    // Closing a panel leaves its companions and the current panel alone.
    m->CloseWindow("A");
    EXPECT_FALSE(open("A"));
    EXPECT_TRUE(open("X"));
    // B was opened last, so it was already current before A closed.
    EXPECT_EQ(m->GetCurrentPanel()->GetPanelId(), "B");
}

// Each case opens the sticky panel by force, closes it one way and compares the result with the
// table. GoMain counts as a forced close, while OpenWindow of another panel does not.
TEST_F(MenuWindows, APanelThatIgnoresHidingClosesOnlyWhenForced) {
    struct Case {
        const char* how;
        std::function<void(MainMenuWindowsManager&)> close;
        bool staysOpen;
    } cases[] = {
        {"OpenWindow of another", [](MainMenuWindowsManager& w) { w.OpenWindow("B"); }, true},
        {"CloseAllPanels(false)", [](MainMenuWindowsManager& w) { w.CloseAllPanels(false); }, true},
        {"GoMain", [](MainMenuWindowsManager& w) { w.GoMain(); }, false},
        {"CloseAllPanels(true)", [](MainMenuWindowsManager& w) { w.CloseAllPanels(true); }, false},
        {"CloseWindow", [](MainMenuWindowsManager& w) { w.CloseWindow("Sticky"); }, false},
    };
    build();
    for (const auto& c : cases) {
        m->OpenWindowWithoutClosingAll("Sticky");
        EXPECT_FALSE(open("Sticky")) << "an unforced open does nothing either";
        m->OpenPanel("Sticky", false, false, true);
        ASSERT_TRUE(open("Sticky"));
        c.close(*m);
        EXPECT_EQ(open("Sticky"), c.staysOpen) << c.how;
        // Resets for the next case. After the first one the panel is still open, and the check
        // that an unforced open does nothing would then fail.
        m->CloseWindow("Sticky");
    }
}

TEST_F(MenuWindows, TheMainPanelShowsAtOnceAndOthersFadeInOverSeventeenSteps) {
    build();
    // No frame runs between this call and the check, so the main panel must be opaque at once.
    m->GoMain();
    EXPECT_FLOAT_EQ(alpha("MainMenu"), 1);

    m->OpenWindow("B");
    EXPECT_FLOAT_EQ(alpha("B"), 0);
    // Eight steps of 0.06 bring the alpha to 0.48, part of the way. Sixteen would give 0.96, still
    // short, and the seventeenth passes 1 and must end at exactly 1.
    h.frames(8, 0.02);
    EXPECT_GT(alpha("B"), 0);
    EXPECT_LT(alpha("B"), 1);
    h.frames(9, 0.02);
    EXPECT_FLOAT_EQ(alpha("B"), 1) << "17 steps of 0.06";
}

TEST_F(MenuWindows, TwoPanelsWithOneIdBothOpenAndTheLastIsCurrent) {
    build();
    m->OpenWindow("Twin");
    int openTwins = 0;
    m->ForPanelById("Twin", [&](MainMenuUiPanel& p) { openTwins += p.GetPanelState() ? 1 : 0; });
    EXPECT_EQ(openTwins, 2);
    // Compared by address, because the id cannot tell the twins apart. TwinTwo is declared last,
    // so it is the back of the list.
    EXPECT_EQ(m->GetCurrentPanel(), &m->PanelsList.back());
    EXPECT_EQ(events, (std::vector<std::string>{"Twin", "Twin"}));
}

TEST_F(MenuWindows, AnUnknownPanelIsAnErrorAndChangesNothing) {
    build();
    // Must be in place before the call, which logs two errors: one for the failed lookup and one
    // for the missing current panel.
    engine::LogCapture log;
    EXPECT_EQ(m->OpenPanel("Nowhere", true, false, true), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Cant find ui panel by name: Nowhere"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Current panel by ID: Nowhere is null"));
    // The call asked to close the others, yet the main panel stays: an id that matches nothing
    // must not leave the player with an empty menu.
    EXPECT_TRUE(open("MainMenu"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(m->OpenPanel("", true, false, true), nullptr);
    EXPECT_FALSE(m->IsWindowVisible("Nowhere"));
    m->CloseWindow("Nowhere");
    EXPECT_TRUE(open("MainMenu"));
}

TEST_F(MenuWindows, OnlyMainPanelsVisibleAndTheBusyOverlay) {
    build();
    EXPECT_TRUE(m->IsOnlyMainPanelsVisible());
    m->OpenWindowWithoutClosingAll("B");
    EXPECT_FALSE(m->IsOnlyMainPanelsVisible());
    // Back to the main panel alone, so that the advertisement is the only thing that can make the
    // next check false.
    m->GoMain();
    bool adUp = true;
    MainMenuWindowsManager::SetAdOnScreen([&] { return adUp; });
    EXPECT_FALSE(m->IsOnlyMainPanelsVisible()) << "an advertisement covers the menu";
    // The check is static and captures a local by reference, so it must be cleared before this
    // test returns, or a later call would read a dead variable.
    MainMenuWindowsManager::SetAdOnScreen({});

    MainMenuWindowsManager::ToggleWindowProcessing(true);
    EXPECT_TRUE(open("WindowProcessing"));
    MainMenuWindowsManager::ToggleWindowProcessing(false);
    EXPECT_FALSE(open("WindowProcessing"));
}

// The menu's own layout, driven by taps.
class MenuMessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        root = engine::UiLayout::load(h.engine(), "ui/UI_Menu");
        ASSERT_NE(root, nullptr);
        root->getComponent<engine::Canvas>()->setEnabled(true);
        // The instance has to be available as soon as the layout is loaded, before the first step.
        box = MessageBox::Instance();
        ASSERT_NE(box, nullptr);
        h.step();
    }
    bool up(const char* path) const { return ui.active(path); }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    GameObject* root = nullptr;
    MessageBox* box = nullptr;
};

TEST_F(MenuMessageBox, CancelWithoutAnActionClosesOnlyTheBoxAndDropsTheLayoutListeners) {
    int sceneBound = 0;
    // Bound before the message is shown, to stand for a listener set in the layout. Showing the
    // message must remove it even though no cancel action is given.
    box->McancelButton->onClick.addPersistentListener([&] { ++sceneBound; });
    bool okRan = false;
    // The last argument decides whether the other windows close. With false the main panel stays
    // open underneath.
    box->ShowMessage(
        "Caption", "Text", [&] { okRan = true; }, nullptr, "Go", false);
    h.frames(20);
    EXPECT_TRUE(box->MessageInShow());
    EXPECT_TRUE(up("SceneMenu/Windows/MainMenu")) << "opened over the panels";
    EXPECT_EQ(ui.text("SceneMenu/Windows/MessageBox/Box/Caption"), "Caption");
    EXPECT_EQ(ui.text("SceneMenu/Windows/MessageBox/Box/Message"), "Text");
    EXPECT_EQ(ui.text("SceneMenu/Windows/MessageBox/Box/Ok"), "Go");

    ASSERT_TRUE(ui.click("SceneMenu/Windows/MessageBox/Box/Cancel")) << ui.lastError();
    EXPECT_FALSE(up("SceneMenu/Windows/MessageBox"));
    EXPECT_TRUE(up("SceneMenu/Windows/MainMenu"));
    EXPECT_FALSE(box->MessageInShow());
    EXPECT_FALSE(okRan);
    EXPECT_EQ(sceneBound, 0) << "the cancel's whole list was replaced";
}

TEST_F(MenuMessageBox, OkHidesTheBoxThenRunsItsActionAndTheMainPanelComesBack) {
    std::vector<std::string> order;
    // The action records whether the box still counts as shown when it runs, which fixes the
    // order: hide first, then act. An action can therefore show another message without having it
    // hidden again.
    box->ShowMessage(
        "C", "M", [&] { order.push_back(box->MessageInShow() ? "ok, box up" : "ok, box down"); },
        [&] { order.push_back("cancel"); }, "OK", true);
    h.frames(20);
    EXPECT_FALSE(up("SceneMenu/Windows/MainMenu")) << "every other window closes";
    ASSERT_TRUE(ui.click("SceneMenu/Windows/MessageBox/Box/Ok")) << ui.lastError();
    EXPECT_EQ(order, (std::vector<std::string>{"ok, box down"}));
    EXPECT_TRUE(up("SceneMenu/Windows/MainMenu"));

    // A second message replaces the run-time listeners of the first.
    order.clear();
    // No action for OK this time. If the first message's listener had survived, the tap would add
    // an entry to the cleared list.
    box->ShowMessage(
        "C", "M", nullptr, [&] { order.push_back("cancel"); }, "OK", true);
    h.frames(20);
    ASSERT_TRUE(ui.click("SceneMenu/Windows/MessageBox/Box/Ok"));
    EXPECT_TRUE(order.empty());
    box->ShowMessage(
        "C", "M", nullptr, [&] { order.push_back("cancel"); }, "OK", true);
    h.frames(20);
    ASSERT_TRUE(ui.click("SceneMenu/Windows/MessageBox/Box/Cancel"));
    // Three messages have set a cancel action by now. One entry shows that they replaced each
    // other and did not pile up.
    EXPECT_EQ(order, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(box->MessageInShow());
}

TEST_F(MenuMessageBox, TheInfoBoxShowsItsCloseControlOnlyWhenAsked) {
    // True comes first, so the second pass also proves that a control shown once is hidden again
    // on the same box.
    for (bool closeButton : {true, false}) {
        int ok = 0;
        box->ShowInfoMessage(
            "Update", "A new version is out", [&] { ++ok; }, "Later", false, closeButton);
        h.frames(20);
        EXPECT_TRUE(box->MessageInfoInShow());
        EXPECT_EQ(ui.text("SceneMenu/Windows/WindowInfo/Box/Ok"), "Later");
        EXPECT_EQ(up("SceneMenu/Windows/WindowInfo/Box/Close"), closeButton);
        ASSERT_TRUE(ui.click("SceneMenu/Windows/WindowInfo/Box/Ok")) << ui.lastError();
        EXPECT_EQ(ok, 1);
        EXPECT_FALSE(up("SceneMenu/Windows/WindowInfo"));
        EXPECT_TRUE(up("SceneMenu/Windows/MainMenu"));
    }
    // With no action given, the close control must still take the window down.
    box->ShowInfoMessage("a", "b", nullptr, "OK", false, true);
    h.frames(20);
    ASSERT_TRUE(ui.click("SceneMenu/Windows/WindowInfo/Box/Close")) << ui.lastError();
    EXPECT_FALSE(box->MessageInfoInShow());
    EXPECT_FALSE(up("SceneMenu/Windows/WindowInfo"));
}

TEST(MenuButtonSound, AButtonSoundsWhenPointedAtAndClickedOnlyWhileItCanBeUsed) {
    engine::testing::Harness h;
    // Loopback output hands the mixed samples back to the test through render, so it can measure
    // what would be heard.
    h.engine().addSystem(engine::Audio::open(engine::AudioOutput::Loopback));
    engine::Audio* audio = h->system<engine::Audio>();
    ASSERT_NE(audio, nullptr);
    RegisterGameComponents();
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    // The two sources are created as named children before the SoundManager is added, so they
    // exist when it comes up.
    GameObject* o = h->createObject("SoundManager");
    h->createObject("soundSource", &o->transform())->addComponent<engine::AudioSource>();
    h->createObject("musicSource", &o->transform())->addComponent<engine::AudioSource>();
    o->addComponent<SoundManager>();
    // Renders the next 512 samples and reports whether the peak passes 0.001. Each call uses up
    // those samples, so it is asked once per sound.
    auto loud = [audio] {
        float peak = 0;
        for (float v : audio->render(512))
            peak = std::max(peak, std::abs(v));
        return peak > 0.001f;
    };
    GameObject* root = engine::UiLayout::loadFromString(h.engine(), R"(<Layout><Object name="Root"><Canvas/>
      <Object name="Go" size="200 80"><Image/><Button/><UiButton OnClickAudio="click1"/></Object>
      <Object name="Hover" pos="0 -200" size="200 80"><Image/><Button/><UiButton OnPointedAudio="click_micro"/></Object>
      <Object name="Quiet" pos="0 200" size="200 80"><Image/><Button/><UiButton/></Object>
    </Object></Layout>)");
    ASSERT_NE(root, nullptr);
    h.step();
    engine::UiDriver ui(h.engine());
    struct Case {
        const char* button;
        // The same button appears twice, usable and not, and Quiet names no sound. Together they
        // show that both a sound name and a usable button are needed.
        bool interactable, sounds;
    } cases[] = {{"Root/Go", true, true}, {"Root/Quiet", true, false}, {"Root/Go", false, false}};
    for (const auto& c : cases) {
        audio->render(44100); // the last case's sound dies away
        GameObject* b = ui.find(c.button);
        b->getComponent<engine::Button>()->setInteractable(c.interactable);
        // Invoking the event directly goes past the tap handling, so in the last case the silence
        // has to come from the sound component's own look at the button.
        b->getComponent<engine::Button>()->onClick.invoke(); // as a tap on a usable button would
        EXPECT_EQ(loud(), c.sounds) << c.button << " " << c.interactable;
    }

    // Pointing at a button sounds too; moving on over empty space does not.
    audio->render(44100);
    engine::UiSystem::of(h.engine()).pointerMove(1, ui.position("Root/Hover"));
    EXPECT_TRUE(loud());
    audio->render(44100);
    // A point near the corner of the screen, off all three buttons. The hover sound was drained
    // just before, so anything heard now would come from this move.
    engine::UiSystem::of(h.engine()).pointerMove(1, {5, 5});
    EXPECT_FALSE(loud());
}
