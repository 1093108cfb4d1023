/*
 * Runs an overlay as an engine system and counts how often its panel builders are called while
 * panels are removed and the overlay is hidden and shown. Frame times go on being recorded while
 * it is hidden.
 */
#include "engine/debug/DebugOverlay.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <imgui.h>

using namespace engine;

TEST(DebugOverlay, buildsShownPanelsEachFrameAndRecordsFrameTimes) {
    engine::testing::Harness h;
    // The engine takes ownership in addSystem, so the raw pointer is fetched before the move.
    auto owned = std::make_unique<DebugOverlay>();
    DebugOverlay* overlay = owned.get();
    h.engine().addSystem(std::move(owned));
    int cheats = 0, stats = 0;
    int cheatPanel = overlay->addPanel("Cheats", [&] {
        ++cheats;
        ImGui::Text("gold");
    });
    overlay->addPanel("Stats", [&] { ++stats; });

    h.frames(3, 0.02);
    EXPECT_EQ(cheats, 3);
    EXPECT_EQ(stats, 3);
    overlay->removePanel(cheatPanel);
    overlay->setVisible(false);
    h.frames(2, 0.05);
    EXPECT_EQ(stats, 3) << "hidden: nothing is built";
    overlay->setVisible(true);
    h.step(0.04);
    EXPECT_EQ(cheats, 3) << "removed";
    EXPECT_EQ(stats, 4);

    // 3 + 2 + 1 frames ran, two of them hidden. Times are in milliseconds, oldest first: 0.02 s
    // reads as 20 and the last 0.04 s as 40.
    auto times = overlay->frameTimes();
    ASSERT_EQ(times.size(), 6u);
    EXPECT_NEAR(times.front(), 20, 1e-3);
    EXPECT_NEAR(times.back(), 40, 1e-3);
}
