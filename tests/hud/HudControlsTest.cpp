// The HUD's on-screen movement controls on their own: the floating stick writing the movement
// axes, its short grace after a finger lifts, and letting go when the HUD goes.
#include "game/GameComponents.h"
#include "hud/PanelJoystick.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

// A stick area over the lower left of a 1280 x 720 screen; the base is 200 units wide, so the
// knob reaches 100 pixels from where the finger went down.
constexpr const char* kStick = R"(<Layout>
  <Object name="Hud">
    <Canvas scaleMode="ScaleWithScreenSize" referenceResolution="1280 720" match="0.5"/>
    <Object name="Stick" anchorMin="0 0" anchorMax="0 0" pivot="0 0" pos="0 0" size="320 460">
      <Image colour="#00000000"/>
      <PanelJoystick basejoystick="Base" knob="Base/Knob"/>
      <Object name="Base" size="200 200" active="false">
        <Object name="Knob" size="90 90"/>
      </Object>
    </Object>
  </Object>
</Layout>)";

class MovementStick : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        auto input = std::make_unique<engine::Input>();
        in = input.get();
        h->addSystem(std::move(input));
        ui.setScreenSize({1280, 720});
        ASSERT_NE(engine::UiLayout::loadFromString(h.engine(), kStick), nullptr);
        h.step();
        stick = h->findObjectOfType<PanelJoystick>(true);
        ASSERT_NE(stick, nullptr);
        ui.updateLayout();
    }
    glm::vec2 axes() const { return {in->getAxis("Horizontal"), in->getAxis("Vertical")}; }
    glm::vec2 base() {
        ui.updateLayout();
        return glm::vec2(stick->basejoystick->gameObject().transform().position());
    }
    glm::vec2 knob() {
        ui.updateLayout();
        return glm::vec2(stick->knob->gameObject().transform().position());
    }
    bool shown() const { return stick->basejoystick->gameObject().activeSelf(); }

    engine::testing::Harness h;
    engine::UiSystem& ui = engine::UiSystem::of(h.engine());
    engine::Input* in = nullptr;
    PanelJoystick* stick = nullptr;
    static constexpr int kFinger = 3;
};

TEST_F(MovementStick, theBaseAppearsUnderTheFingerAndTheDragSetsTheAxesAtMostAFullPush) {
    EXPECT_FALSE(shown());
    const glm::vec2 down{120, 200};
    ui.pointerDown(kFinger, down);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(PanelJoystick::Held());
    EXPECT_NEAR(glm::distance(base(), down), 0, 0.5f);

    // Half the reach up, then far to the right, then far into the corner: a corner push has
    // length 1, not 1.41, and the knob stays on the base's rim.
    const struct {
        glm::vec2 to;
        glm::vec2 expected;
    } pushes[] = {{{120, 250}, {0, 0.5f}}, {{520, 200}, {1, 0}}, {{520, 600}, {0.7071f, 0.7071f}}};
    for (const auto& p : pushes) {
        ui.pointerMove(kFinger, p.to);
        h.step();
        EXPECT_NEAR(axes().x, p.expected.x, 0.02f) << p.to.x << "," << p.to.y;
        EXPECT_NEAR(axes().y, p.expected.y, 0.02f) << p.to.x << "," << p.to.y;
        EXPECT_NEAR(glm::distance(knob(), down), 100 * glm::length(p.expected), 0.5f) << "the knob's offset";
    }

    ui.pointerUp(kFinger, {520, 600});
    h.runScaledSeconds(0.2);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(PanelJoystick::Held());
    EXPECT_EQ(axes(), glm::vec2(0));
}

TEST_F(MovementStick, aFingerBackWithinATenthOfASecondKeepsTheStickWhereItWas) {
    ui.pointerDown(kFinger, {120, 200});
    ui.pointerUp(kFinger, {120, 200});
    h.runScaledSeconds(0.05);
    ASSERT_TRUE(shown()) << "the release waits";
    ui.pointerDown(kFinger, {200, 200});
    h.runScaledSeconds(0.2);
    ASSERT_TRUE(shown()) << "the new press cancelled the release";
    EXPECT_NEAR(glm::distance(base(), glm::vec2(120, 200)), 0, 0.5f);
    EXPECT_NEAR(axes().x, 0.8f, 0.02f) << "measured from where the stick stands";
}

TEST_F(MovementStick, aHudThatGoesLetsTheStickGoAndTheCharacterStops) {
    ui.pointerDown(kFinger, {120, 200});
    ui.pointerMove(kFinger, {120, 400});
    h.step();
    ASSERT_GT(axes().y, 0.9f);
    stick->gameObject().setActive(false);
    EXPECT_EQ(axes(), glm::vec2(0));
    EXPECT_FALSE(PanelJoystick::Held());
    stick->gameObject().setActive(true);
    ui.pointerUp(kFinger, {120, 400});
    ui.pointerDown(kFinger, {60, 80});
    EXPECT_NEAR(glm::distance(base(), glm::vec2(60, 80)), 0, 0.5f) << "a fresh press places the base anew";
}

} // namespace
