// Markers of world objects on the HUD: one template for quest objects, drop bags and timed
// buildings; a marker follows its object on screen, slides to the edge on the object's side
// when it is off screen or behind, shows the countdown it is fed, and goes with its object.
#include "hud/SceneController.h"
#include "hud/TrackableQuestObject.h"
#include "hud/UIIndicator.h"

#include "base/WorldMarkers.h"
#include "game/GameComponents.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

// The reference resolution equals the screen size set in SetUp, so the canvas scale is 1 and
// positions can be checked in pixels. Markers is anchored to all four corners with no size of its
// own, so it fills the canvas.
constexpr const char* kHud = R"(<Layout><Object name="Hud">
  <Canvas sortOrder="30" scaleMode="ScaleWithScreenSize" referenceResolution="1280 720" match="0.5"/>
  <Object name="Markers" anchorMin="0 0" anchorMax="1 1" size="0 0"/></Object></Layout>)";

class QuestMarkers : public ::testing::Test {
protected:
    // Components are registered before the layout is loaded, and the marker root is set before the
    // HUD's markers are installed and the first frames run.
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        engine::GameObject* camera = h->createObject("Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        engine::GameObject* root = engine::UiLayout::loadFromString(h.engine(), kHud);
        ASSERT_NE(root, nullptr);
        markers = &root->transform().find("Markers")->gameObject();
        hud = root->addComponent<SceneController>();
        hud->uiMarkerRoot = markers;
        InstallHudWorldMarkers(h.engine());
        h.frames(2);
    }
    // The installed markers are reached through a static, so they are taken out here, while the
    // harness and its HUD still exist.
    void TearDown() override { WorldMarkers::Install(nullptr); }
    // Gives null both for no marker and for several, so a non-null result proves there is exactly
    // one.
    UIIndicator* only() {
        auto all = markers->getComponentsInChildren<UIIndicator>(true);
        return all.size() == 1 ? all[0] : nullptr;
    }
    // Measured from the middle of the screen: an object straight ahead gives x near 0, and the
    // side borders lie at plus and minus 640.
    glm::vec2 at(UIIndicator& m) { return m.gameObject().getComponent<engine::RectTransform>()->anchoredPosition(); }
    int count() { return int(markers->getComponentsInChildren<UIIndicator>(true).size()); }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    engine::GameObject* markers = nullptr;
    SceneController* hud = nullptr;
};

} // namespace

TEST_F(QuestMarkers, aBagsMarkerFollowsItOnScreenAndAtTheEdgeWithItsCountdown) {
    engine::GameObject* bag = h->createObject("Bag");
    bag->transform().setPosition({0, 0, 10});
    WorldMarkers::Current().SetTimer(*bag, 90.4f);
    WorldMarkers::Current().SetTimer(*bag, 89.4f);
    UIIndicator* marker = only();
    ASSERT_NE(marker, nullptr) << "one marker however often it is fed";
    // 89.4 seconds are 1 minute and 29 seconds. The first feed of 90.4 would read 1:30, so this
    // also shows that the second feed reached the same marker.
    EXPECT_EQ(marker->timerText->text(), "1:29");
    h.runScaledSeconds(0.5);
    EXPECT_GT(marker->scale(), 0.9f) << "it grows in";
    EXPECT_NEAR(at(*marker).x, 0, 2) << "straight ahead: the screen's middle";

    struct Case {
        glm::vec3 where;
        float x;
        const char* why;
    };
    // Half the screen width less a margin of 24, which is 616; the vertical limit below is built
    // the same way from 360.
    const float edge = 640 - 24;
    // The last two cases guard the sign. Dividing by the depth of a point behind the camera
    // mirrors it: 5 / -20 is negative and would put an object on the right at the left border.
    const Case cases[] = {{{100, 0, 10}, edge, "far right: on the right border"},
                          {{-100, 0, 10}, -edge, "far left: on the left border"},
                          {{5, 0, -20}, edge, "behind, to the right: still on the right"},
                          {{-5, 0, -20}, -edge, "behind, to the left: on the left"}};
    for (const Case& c : cases) {
        bag->transform().setPosition(c.where);
        h.runScaledSeconds(0.1);
        EXPECT_NEAR(at(*marker).x, c.x, 2) << c.why;
        // The height is only bounded, to 337 either way with one unit of tolerance, because these
        // cases fix the side and not the height.
        EXPECT_LE(std::abs(at(*marker).y), 360 - 24 + 1) << c.why;
    }
    // Zero hides only the countdown text; the marker itself stays until its object is destroyed.
    WorldMarkers::Current().SetTimer(*bag, 0);
    EXPECT_FALSE(marker->timerText->gameObject().activeSelf()) << "no countdown at 0";

    // The bag goes: its marker goes at its next tick.
    h->destroy(bag);
    // From here the marker pointer may be dead, so only the count is looked at.
    h.frames(3);
    EXPECT_EQ(count(), 0);
}

TEST_F(QuestMarkers, aTrackedObjectMakesOneMarkerWhenItStartsOrWhenAskedAndLosesItWithIt) {
    engine::GameObject* target = h->createObject("Quest giver");
    target->transform().setPosition({0, 0, 10});
    auto* manual = target->addComponent<TrackableQuestObject>();
    // Has to be set before the first frames run, since a component without it starts tracking
    // within them, as the second object shows.
    manual->manualStart = true;
    h.frames(2);
    EXPECT_EQ(count(), 0) << "a manual start waits for its caller";
    int activated = 0;
    // Set before tracking starts so that it hears the activation. The second start call finds a
    // live marker, so it neither adds one nor calls back again.
    manual->onTrackerInUIActivated = [&](UIIndicator&) { ++activated; };
    manual->StartTrackingIfNotTrackingYet();
    manual->StartTrackingIfNotTrackingYet();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(activated, 1);

    engine::GameObject* other = h->createObject("Donation point");
    other->transform().setPosition({0, 0, 10});
    auto* automatic = other->addComponent<TrackableQuestObject>();
    h.frames(2);
    EXPECT_EQ(count(), 2) << "without a manual start it tracks by itself";

    manual->StopTrackingInUI();
    h.frames(1);
    int called = 0;
    // The callback runs only while the object has a live marker, so counting its calls tells
    // whether one exists without holding a pointer to it.
    manual->ForUITracker([&](UIIndicator&) { ++called; });
    EXPECT_EQ(called, 0) << "no live marker: no call";
    automatic->ForUITracker([&](UIIndicator&) { ++called; });
    EXPECT_EQ(called, 1);
    h->destroy(other);
    // Not grown in yet, it looks once a second: gone by its next tick.
    h.runScaledSeconds(1.1);
    // Zero accounts for both markers: one stopped through its component, the other lost with its
    // destroyed object.
    EXPECT_EQ(count(), 0);
}
