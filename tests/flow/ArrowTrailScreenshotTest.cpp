// An arrow shot on the island as a desktop player sees it: the bow drawn, the arrow in flight
// and the pale streak it leaves. Needs a display (CTest runs it under xvfb-run); without one it
// skips.
#include "environment/MeshTrail.h"
#include "environment/VertexFetchChecker.h"
#include "player/Bullet.h"
#include "player/MyPlayer.h"
#include "player/ShootController.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screenshot.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr int kWidth = 960, kHeight = 540;

class ArrowTrailScreenshot : public test_support::GameWindow {
protected:
    ArrowTrailScreenshot() : GameWindow(kWidth, kHeight) {}
};

TEST_F(ArrowTrailScreenshot, AnArrowShotOnTheIslandLeavesAStreakInTheAir) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    // The island's ground tested this device's vertex programs as it was built.
    auto* probe = h->findObjectOfType<VertexFetchChecker>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->vertexFetchAllowed);
    MyPlayer& hub = MyPlayer::instance();
    for (const char* item : {"WoodBow", "StoneArrow"}) {
        const auto stacks = hub.AddItem(item, item[0] == 'W' ? 1 : 5, true);
        ASSERT_FALSE(stacks.empty()) << item;
        hub.EquipItem(stacks.front(), true);
    }
    auto* shoot = h->findObjectOfType<ShootController>();
    ASSERT_NE(shoot, nullptr);
    shoot->ShootStart();
    shoot->ShootEvent();
    MeshTrail* trail = nullptr;
    for (Bullet* b : h->findObjectsOfType<Bullet>())
        if (b->isMove) trail = b->gameObject().getComponentInChildren<MeshTrail>();
    ASSERT_NE(trail, nullptr) << "an arrow flies";
    // A tenth of a second: the arrow, shot slightly downwards, meets the ground a little later.
    h.runRealSeconds(0.1);
    EXPECT_GT(trail->sections.size(), 2u);
    EXPECT_GT(trail->mesh->vertexCount(), 4u) << "the streak is drawn";

    const engine::Image shot = screen();
    ASSERT_EQ(shot.width, kWidth);
    const auto file = std::filesystem::temp_directory_path() / "tessarine-arrow.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("arrow screenshot: %s\n", file.string().c_str());
}

} // namespace
