/*
 * Drives a loaded panel as a player would, through taps, drags, scrolling and typing, and checks
 * both the widgets and the handlers that ran. PanelScene binds recording handlers by name, loads
 * the layout and steps one frame; UiDriver then finds objects by path and acts on them. Handlers
 * append to the shared calls and volumes lists, so a comparison covers the order of events and the
 * absence of extra ones. Some tests go below the driver and feed pointer or text events to the UI
 * system, where fingers, timing or focus matter.
 */
#include "engine/ui/UiDriver.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The scene loads "ui/panel" by name, so the asset directory has to be the one with the test data.
engine::testing::Harness::Options testAssets() {
    engine::testing::Harness::Options o;
    o.assetDir = TESSARINE_TEST_DATA;
    return o;
}

// The test panel loaded with handlers that record what they were called with.
struct PanelScene {
    // The handlers must be in the bindings before the layout is loaded with them. They capture
    // this, so a scene must stay where it was built and not be copied or moved.
    PanelScene() {
        auto b = std::make_shared<UiBindings>();
        for (const char* name : {"Play", "Locked", "Hidden", "Row"})
            b->on(name, [this, name] { calls.push_back(name); });
        // A switch is recorded with its new state, "Fog+" for on and "Fog-" for off.
        for (const char* name : {"Fog", "TabA", "TabB", "TabC"})
            b->onBool(name, [this, name](bool v) { calls.push_back(std::string(name) + (v ? "+" : "-")); });
        b->onFloat("Volume", [this](float v) { volumes.push_back(v); });
        b->onInt("Quality", [this](int v) { calls.push_back("Quality" + std::to_string(v)); });
        b->onString("Name", [this](const std::string& s) { calls.push_back("Name:" + s); });
        UiSystem::of(h.engine()).setScreenSize({1280, 720});
        root = UiLayout::load(h.engine(), "ui/panel", b);
        h.step();
    }
    // Members are built in the order written: the driver takes the harness's engine, so the
    // harness must stay above it.
    engine::testing::Harness h{testAssets()};
    UiDriver ui{h.engine()};
    GameObject* root = nullptr;
    std::vector<std::string> calls;
    std::vector<float> volumes;
};

// Inheriting the scene gives each test a fresh panel and lets its body use ui, h and calls
// directly.
class UiDriverTest : public ::testing::Test, protected PanelScene {
protected:
    // The constructor cannot use a fatal assertion, so a layout that failed to load is caught
    // here, before a test follows the null root.
    void SetUp() override { ASSERT_NE(root, nullptr); }
};

TEST_F(UiDriverTest, ClickRunsTheLayoutBoundHandler) {
    EXPECT_TRUE(ui.click("Menu/Panel/Play")) << ui.lastError();
    EXPECT_TRUE(ui.click("Menu/Panel/Play/Label")) << "a tap on the label goes to its button";
    EXPECT_EQ(calls, (std::vector<std::string>{"Play", "Play"}));
}

TEST(UiDriverRefusalTest, ClicksThePlayerCouldNotMakeAreRefused) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> arrange;
        const char* path;
        const char* reason;
    };
    // The first two cases need no arranging, because the layout already has a hidden and a locked
    // button. In the others Play itself is unchanged and something around it stops the tap. The
    // reason is only part of the message, so the rest of the wording may change.
    const std::vector<Case> cases = {
        {"inactive object", [](GameObject&) {}, "Menu/Panel/Hidden", "inactive"},
        {"not interactable", [](GameObject&) {}, "Menu/Panel/Locked", "not interactable"},
        {"group not interactable",
         [](GameObject& r) {
             r.transform().find("Panel")->gameObject().getComponent<CanvasGroup>()->setInteractable(false);
         },
         "Menu/Panel/Play", "not interactable"},
        {"group lets the pointer through",
         [](GameObject& r) {
             // The panel still shows but no longer takes the pointer, so the tap falls through to
             // what lies behind it.
             r.transform().find("Panel")->gameObject().getComponent<CanvasGroup>()->setBlocksRaycasts(false);
         },
         "Menu/Panel/Play", "lands on Background"},
        {"covered by a canvas in front",
         [](GameObject& r) {
             Engine& e = r.engine();
             GameObject* cover = e.createObject("Cover");
             cover->addComponent<RectTransform>();
             // The higher order puts this canvas in front. Its shade stretches over the whole
             // screen and is half transparent, which does not stop it from taking taps.
             cover->addComponent<Canvas>()->setSortOrder(5);
             GameObject* shade = e.createObject("Shade", &cover->transform());
             auto* rt = shade->addComponent<RectTransform>();
             rt->setAnchors({0, 0}, {1, 1});
             rt->setSizeDelta({0, 0});
             shade->addComponent<UiImage>()->setColour({0, 0, 0, 0.5f});
         },
         "Menu/Panel/Play", "lands on Shade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, since arranging one changes the panel for good. No frame
        // is stepped after arranging, so the click has to notice the change by itself.
        PanelScene scene;
        ASSERT_NE(scene.root, nullptr);
        c.arrange(*scene.root);
        EXPECT_FALSE(scene.ui.click(c.path));
        EXPECT_NE(scene.ui.lastError().find(c.reason), std::string::npos) << scene.ui.lastError();
        EXPECT_TRUE(scene.calls.empty());
    }
}

TEST_F(UiDriverTest, RuntimeListenersComeOffWithoutTheLayoutOnes) {
    Button* play = ui.find("Menu/Panel/Play")->getComponent<Button>();
    play->onClick.addListener([this] { calls.push_back("runtime"); });
    ASSERT_TRUE(ui.click("Menu/Panel/Play"));
    // Only the listener added from code goes. The one bound by the layout is persistent: it runs
    // on the second click and is still counted at the end.
    play->onClick.removeAllListeners();
    ASSERT_TRUE(ui.click("Menu/Panel/Play"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Play", "runtime", "Play"}));
    EXPECT_EQ(play->onClick.persistentListenerCount(), 1);
}

TEST_F(UiDriverTest, TogglesAndGroupsRunHandlersForTapsAndCode) {
    EXPECT_TRUE(ui.toggle("Menu/Panel/Fog"));
    EXPECT_TRUE(ui.isOn("Menu/Panel/Fog"));
    EXPECT_TRUE(ui.active("Menu/Panel/Fog/Check"));
    EXPECT_TRUE(ui.find("Menu/Panel/Fog/Check")->getComponent<UiImage>()->enabled())
        << "check shows while on";

    // In the group: a tap on B turns A off; a tap on B again keeps it on (no switching off).
    EXPECT_TRUE(ui.toggle("Menu/Panel/Tabs/B"));
    // Reports success although nothing changes: the tap reached the toggle and the group kept it
    // on. The list of calls shows no second "TabB+".
    EXPECT_TRUE(ui.toggle("Menu/Panel/Tabs/B"));
    // A change from code runs the handlers as a tap would.
    ui.find("Menu/Panel/Tabs/C")->getComponent<Toggle>()->setIsOn(true);
    // The toggle being switched off reports before the one switched on, for a tap (A then B) as
    // well as for code (B then C). A was on when the panel loaded.
    EXPECT_EQ(calls, (std::vector<std::string>{"Fog+", "TabA-", "TabB+", "TabB-", "TabC+"}));
    EXPECT_FALSE(ui.isOn("Menu/Panel/Tabs/A"));
    EXPECT_FALSE(ui.isOn("Menu/Panel/Tabs/B"));
    EXPECT_TRUE(ui.isOn("Menu/Panel/Tabs/C"));
    EXPECT_FALSE(ui.toggle("Menu/Panel/Play")) << "not a toggle";
}

TEST_F(UiDriverTest, SliderFollowsTapsAndDragsAlongItsTrack) {
    ASSERT_TRUE(ui.setSlider("Menu/Panel/Volume", 0.25f));
    EXPECT_NEAR(ui.sliderValue("Menu/Panel/Volume"), 0.25f, 0.01f);
    // Drag from the centre to the right end and beyond: clamps at the maximum.
    ASSERT_TRUE(ui.drag("Menu/Panel/Volume", {400, 0}));
    EXPECT_FLOAT_EQ(ui.sliderValue("Menu/Panel/Volume"), 1.0f);
    h.step();
    // The fill follows the value through its right anchor, which reaches 1 when the slider is
    // full. The step before gives the layout a chance to catch up.
    EXPECT_FLOAT_EQ(ui.find("Menu/Panel/Volume/Fill Area/Fill")->getComponent<RectTransform>()->anchorMax().x,
                    1.0f);
    ASSERT_FALSE(volumes.empty());
    // A drag may report many values on its way, so only the last one is fixed.
    EXPECT_FLOAT_EQ(volumes.back(), 1.0f);
}

TEST_F(UiDriverTest, ScrollViewDragsAndWheelsWithinItsContent) {
    ScrollRect* list = ui.find("Menu/Panel/List")->getComponent<ScrollRect>();
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f) << "starts at the top";
    // Content is 10 rows of 50 in a 200 high view: 300 of travel. Drag up by 150 = halfway.
    ASSERT_TRUE(ui.drag("Menu/Panel/List/Viewport/Content/Row1", {0, 150}));
    // The normalized position is 1 at the top and 0 at the bottom, so 150 of the 300 units of
    // travel leaves 0.5.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_TRUE(calls.empty()) << "a drag over a row is not a click on it";
    ASSERT_TRUE(ui.drag("Menu/Panel/List/Viewport", {0, 1000}));
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-3f) << "clamped at the bottom";
    ASSERT_TRUE(ui.scroll("Menu/Panel/List", {0, 5}));
    // Five wheel units moved the content back by 100, which is 20 units for each. The view now
    // starts 200 below the top and shows content from 200 to 400, rows 4 to 7.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 100.0f / 300.0f, 1e-3f);
    h.step();
    // The last rows are now under the pointer; rows scrolled out of the view cannot be tapped.
    EXPECT_TRUE(ui.click("Menu/Panel/List/Viewport/Content/Row7")) << ui.lastError();
    // Row0 is still active, but the viewport clips it away, so a tap cannot land on it.
    EXPECT_FALSE(ui.click("Menu/Panel/List/Viewport/Content/Row0"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Row"}));
}

TEST_F(UiDriverTest, DropdownOpensChoosesAndCloses) {
    EXPECT_EQ(ui.text("Menu/Panel/Quality/Caption"), "Low");
    // The index counts from 0, so 2 is the third option, and the handler receives the same number.
    ASSERT_TRUE(ui.choose("Menu/Panel/Quality", 2)) << ui.lastError();
    EXPECT_EQ(ui.text("Menu/Panel/Quality/Caption"), "High");
    EXPECT_FALSE(ui.find("Menu/Panel/Quality")->getComponent<Dropdown>()->expanded());
    // Opened and then dismissed by a tap outside the list: nothing changes.
    ASSERT_TRUE(ui.click("Menu/Panel/Quality"));
    // While the list is open, a blocker under the root catches taps outside it. It closes the list
    // and leaves the value alone, so "Quality2" is recorded once.
    ASSERT_TRUE(ui.click("Menu/Blocker"));
    EXPECT_FALSE(ui.find("Menu/Panel/Quality")->getComponent<Dropdown>()->expanded());
    EXPECT_EQ(calls, (std::vector<std::string>{"Quality2"}));
}

TEST_F(UiDriverTest, InputFieldTakesTypedTextUpToItsLimit) {
    EXPECT_TRUE(ui.find("Menu/Panel/Name/Placeholder")->getComponent<Text>()->enabled());
    ASSERT_TRUE(ui.type("Menu/Panel/Name", "Остров Сокровищ"));
    // Six letters, a space and five letters make twelve. In UTF-8 each of these letters takes two
    // bytes, so a limit in bytes would cut the text much sooner.
    EXPECT_EQ(ui.text("Menu/Panel/Name/Text"), "Остров Сокро") << "12 code points, not bytes";
    EXPECT_FALSE(ui.find("Menu/Panel/Name/Placeholder")->getComponent<Text>()->enabled());
    // The handler runs once with the finished text, not once per character.
    EXPECT_EQ(calls, (std::vector<std::string>{"Name:Остров Сокро"}));
}

TEST_F(UiDriverTest, ReadsWhatWidgetsShow) {
    // Asked about a button, the driver gives the text of the label inside it.
    EXPECT_EQ(ui.text("Menu/Panel/Play"), "Играть");
    EXPECT_FLOAT_EQ(ui.fill("Menu/Panel/Cooldown"), 0.25f);
    EXPECT_FALSE(ui.active("Menu/Panel/Hidden"));
    EXPECT_FALSE(ui.interactable("Menu/Panel/Locked"));
    // Anchored at the centre of a 1280x720 canvas at scale 1.
    EXPECT_EQ(ui.position("Menu/Panel/Play"), glm::vec2(640 - 400, 360 + 250));
}

// Counts what a drop target receives during a drag that ends over it.
class DropCounter : public Component,
                    public DropHandler,
                    public PointerEnterHandler,
                    public PointerExitHandler {
public:
    int drops = 0, enters = 0, exits = 0;
    // Whether the event still named the dragged object at the time of the drop, which a target
    // needs to know what it was given.
    bool carried = false;
    void onDrop(PointerEventData& e) override {
        ++drops;
        carried = e.pointerDrag != nullptr;
    }
    void onPointerEnter(PointerEventData&) override { ++enters; }
    void onPointerExit(PointerEventData&) override { ++exits; }
};

// Counts the three stages of a drag separately, so that a gesture begun or ended twice would show.
class DragCounter : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    void onBeginDrag(PointerEventData&) override { ++begins; }
    void onDrag(PointerEventData&) override { ++drags; }
    void onEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(UiDriverTest, DragAndDropReachesTheTargetUnderThePointer) {
    // The counters are added to widgets already loaded; the events must find them by the handler
    // interfaces they implement.
    auto* source = ui.find("Menu/Panel/Cooldown")->addComponent<DragCounter>();
    auto* target = ui.find("Menu/Panel/Fog")->addComponent<DropCounter>();
    ASSERT_TRUE(ui.dragTo("Menu/Panel/Cooldown", "Menu/Panel/Fog", 4));
    EXPECT_EQ(source->begins, 1);
    // How many moves count as dragging is left open, while begin and end must each come exactly
    // once.
    EXPECT_GE(source->drags, 1);
    EXPECT_EQ(source->ends, 1);
    EXPECT_EQ(target->drops, 1);
    EXPECT_TRUE(target->carried);
    EXPECT_EQ(target->enters, 1);
    // The pointer leaves the target when the finger is lifted, though it never moved away from it.
    EXPECT_EQ(target->exits, 1) << "the finger lifts";
    EXPECT_TRUE(calls.empty()) << "dropping on the toggle does not switch it";
}

TEST(UiPointerTest, ShortMovesStayClicksAndEachFingerIsSeparate) {
    engine::testing::Harness h;
    UiSystem& ui = UiSystem::of(h.engine());
    ui.setScreenSize({800, 600});
    GameObject* canvas = h->createObject("C");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    GameObject* b = h->createObject("B", &canvas->transform());
    // The button covers 300 to 500 across and 200 to 400 up, around the point c.
    b->addComponent<RectTransform>()->setSizeDelta({200, 200});
    b->addComponent<UiImage>();
    int clicks = 0;
    b->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // The frame lays the button out before pointer events have to hit it.
    h.step();
    const glm::vec2 c(400, 300);
    ui.pointerDown(1, c);
    ui.pointerMove(1, c + glm::vec2(5, 0));   // under the drag threshold
    // At x 900 this press is on no widget, so lifting the same finger over the button must not
    // count as a click. The first finger's press has to survive all of it.
    ui.pointerDown(2, c + glm::vec2(500, 0)); // a second finger off the button
    ui.pointerUp(2, c);                       // ...lifted over it: not its press
    ui.pointerUp(1, c + glm::vec2(5, 0));
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

TEST_F(UiDriverTest, InputFieldsFilterTheirContentAndEndEditingWhenTappedAway) {
    InputField* field = ui.find("Menu/Panel/Name")->getComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    ASSERT_TRUE(ui.click("Menu/Panel/Name"));
    EXPECT_TRUE(field->focused());
    UiSystem& sys = UiSystem::of(h.engine());
    // The "a" is dropped, and so is the second minus because it is not in front, which leaves
    // "-1234".
    sys.textInput("-12a3-4");
    EXPECT_EQ(field->text(), "-1234") << "digits, and a sign only in front";
    sys.backspace();
    sys.backspace();
    EXPECT_EQ(field->text(), "-12");
    ASSERT_TRUE(ui.click("Menu/Panel/Play")); // a tap elsewhere ends the edit
    EXPECT_FALSE(field->focused());
    sys.textInput("9");
    EXPECT_EQ(field->text(), "-12") << "typing goes nowhere without focus";
    // The edit reports its final text once, without the steps in between, and does so before the
    // tapped button runs its own handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"Name:-12", "Play"}));
}

TEST_F(UiDriverTest, DropdownOptionsShowTheirPictures) {
    auto pixel = std::make_shared<Image>(Image{1, 1, {255, 255, 255, 255}});
    UiSystem::of(h.engine()).registerSprite("icons/low", Sprite::fromImage("icons/low", pixel));
    Dropdown* d = ui.find("Menu/Panel/Quality")->getComponent<Dropdown>();
    d->clearOptions();
    // Only the first option has a picture. The second must get no image object at all, where an
    // empty one would draw a blank box.
    d->addOptions({{"Low", UiSystem::of(h.engine()).sprite("icons/low")}, {"High", nullptr}});
    d->show();
    ASSERT_NE(d->list(), nullptr);
    EXPECT_NE(d->list()->transform().find("Item 0/Item Image"), nullptr);
    EXPECT_EQ(d->list()->transform().find("Item 1/Item Image"), nullptr);
    // The open list hangs under the root "Menu" and not under the dropdown, so paths to its items
    // start there.
    EXPECT_EQ(ui.spriteName("Menu/Dropdown List/Item 0/Item Image"), "icons/low");
    d->hide();
}

} // namespace

namespace {

TEST_F(UiDriverTest, AFlickGlidesOnRealTimeAndStopsAtTheEnd) {
    ScrollRect* list = ui.find("Menu/Panel/List")->getComponent<ScrollRect>();
    UiSystem& sys = UiSystem::of(h.engine());
    // Game time stands still from here on, so the glide below can only come from real time.
    h->time().setTimeScale(0); // menus pause the game; lists still glide
    const glm::vec2 start = ui.position("Menu/Panel/List/Viewport/Content/Row1");
    sys.pointerDown(1, start);
    // The velocity is distance over time, so frames must pass between the moves; moves within one
    // frame would leave no time to divide by.
    h.step(0.1);
    sys.pointerMove(1, start + glm::vec2(0, 20));
    h.step(0.1);
    sys.pointerMove(1, start + glm::vec2(0, 40));
    h.step(0.1); // 20 units in the last 0.1 s: 200 per second
    // Lifted at the point of the last move, so the release adds no distance of its own.
    sys.pointerUp(1, start + glm::vec2(0, 40));
    const float released = list->verticalNormalizedPosition();
    EXPECT_GT(list->velocity().y, 100);
    h.step(0.1);
    const float after = list->verticalNormalizedPosition();
    EXPECT_LT(after, released) << "keeps moving down the list";
    // Ten seconds in steps of 0.1, ample for the glide to end. The velocity must reach exactly
    // zero and not just become small, or the list would creep on.
    h.frames(100, 0.1);
    EXPECT_EQ(list->velocity(), glm::vec2(0)) << "slows to a stop";
    const float rest = list->verticalNormalizedPosition();
    EXPECT_GE(rest, 0);
    h.frames(5, 0.1);
    EXPECT_EQ(list->verticalNormalizedPosition(), rest);
    // The flick began on a row and ended as a drag, so the row must not be clicked.
    EXPECT_TRUE(calls.empty());
}

} // namespace
