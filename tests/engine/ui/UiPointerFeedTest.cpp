/*
 * Drives a button from simulated mouse input through the pointer feed and the interface system,
 * one stepped frame at a time, to the bound handler.
 */
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerFeed.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using engine::testing::Harness;

TEST(UiPointerFeed, theMouseAsAFingerPressesAButton) {
    Harness::Options o;
    o.assetDir = TESSARINE_TEST_DATA;
    Harness h(o);
    auto owned = std::make_unique<engine::Input>();
    // Taken before ownership moves to the engine, as the pointer is empty afterwards.
    engine::Input& input = *owned;
    h->addSystem(std::move(owned));
    engine::UiSystem& ui = engine::UiSystem::of(h.engine());
    h->addSystem(std::make_unique<engine::UiPointerFeed>(input, ui));
    ui.setScreenSize({1280, 720});
    int plays = 0;
    auto bindings = std::make_shared<engine::UiBindings>();
    bindings->on("Play", [&] { ++plays; });
    ASSERT_NE(engine::UiLayout::load(h.engine(), "ui/panel", bindings), nullptr);
    h.step();
    glm::vec2 at = engine::UiDriver(h.engine()).position("Menu/Panel/Play");

    input.next().mousePosition = at;
    input.next().mouse(engine::MouseButton::Left).press();
    h.step();
    // Press and release fall in separate frames, so the feed sees both states; the click counts
    // once.
    input.next().mouse(engine::MouseButton::Left).release();
    h.step();
    EXPECT_EQ(plays, 1);
}
