// Building on the baked island 0 as a player meets it: the character stands at a spot, the orbit
// camera looks the way it faces and a foundation is chosen. Its ghost must stand where the
// screen's centre meets the ground, deck above every corner of that ground, green where it may
// be placed and red where not; accepting places the piece exactly where the ghost stood.
#include "flow/GameRunState.h"
#include "flow/SceneLoadManager.h"
#include "world/BuildBlock.h"
#include "world/ResourceObject.h"
#include "base/ResourcesTemplate.h"
#include "core/ParseObjects.h"
#include "world/BuildScript.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"
#include "world/SpawnBuildingController.h"

#include "game/GameScenes.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>

namespace {

constexpr const char* kPiece = "WoodFoundation";
constexpr float kCell = 10, kHeight = 4; // the foundation's footprint and height

class BuildingOnIsland : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        ASSERT_TRUE(MetaIslandManager::Instance()->LoadIsland(0));
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        island = SceneIsland::instance();
        script = BuildScript::instance();
        placed = SpawnBuildingController::instance();
        world = h->system<engine::PhysicsWorld>();
        ASSERT_TRUE(island && script && placed && world);
        engine::GameObject* water = h->find("WaterSurface");
        ASSERT_NE(water, nullptr);
        seaLevel = water->transform().position().y;
    }
    void TearDown() override { game_run_state::leave(); }

    /// The island's ground under a point, found from high above.
    std::optional<float> groundAt(float x, float z) const {
        engine::QueryFilter solid;
        solid.triggers = engine::QueryTriggers::Ignore;
        hits.clear();
        world->raycastAll({{x, 500, z}, {0, -1, 0}}, 1000, hits, solid);
        for (const engine::RaycastHit& hit : hits)
            if (hit.tag() == "Map") return hit.point.y;
        return std::nullopt;
    }
    /// Stands the character on the ground at (x, z), the camera looking along the heading.
    void standAt(glm::vec2 at, float heading) {
        const float y = groundAt(at.x, at.y).value_or(seaLevel);
        island->Teleport({at.x, y + 0.1f, at.y}, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
        ThirdPersonCameraController::Instance()->rotationAngle = {heading, 0};
        h.frames(30);
    }
    /// Where the screen's centre meets the island: the ground, or the sea's surface before it.
    glm::vec3 aimPoint() const {
        engine::Camera* cam = engine::Camera::main();
        const engine::Ray ray{cam->transform().position(), cam->transform().forward()};
        engine::QueryFilter all;
        all.triggers = engine::QueryTriggers::Collide;
        hits.clear();
        world->raycastAll(ray, 200, hits, all);
        for (const engine::RaycastHit& hit : hits)
            if (hit.tag() == "Map" || hit.name() == "WaterSurface") return hit.point;
        ADD_FAILURE() << "the camera sees no ground";
        return glm::vec3(0);
    }

    engine::testing::Harness h;
    SceneIsland* island = nullptr;
    BuildScript* script = nullptr;
    SpawnBuildingController* placed = nullptr;
    engine::PhysicsWorld* world = nullptr;
    float seaLevel = 0;
    mutable std::vector<engine::RaycastHit> hits;
};

} // namespace

TEST_F(BuildingOnIsland, TheFoundationsGhostStandsWhereTheCameraAimsAndPlacesExactlyThere) {
    // The big tree nearest the landing place, to stand before it facing it: the piece would stand
    // in it. (The start itself is kept clear of big trees.)
    glm::vec2 tree{0};
    {
        auto table = ParseObjects::instance().resources();
        float best = -1;
        for (ResourceObject* r : h->findObjectsOfType<ResourceObject>()) {
            const ResourcesTemplate* kind = table ? table->GetResource(r->typeId) : nullptr;
            if (!kind || kind->name != "BigTree" || !r->gameObject().activeInHierarchy()) continue;
            const glm::vec3 p = r->gameObject().transform().position();
            const float d = glm::length(glm::vec2(p.x, p.z) - glm::vec2(-1.57f, -1.57f));
            if (best < 0 || d < best) best = d, tree = {p.x, p.z};
        }
        ASSERT_GE(best, 0) << "a big tree on the island";
    }
    const struct Spot {
        const char* what;
        glm::vec2 at;  ///< where the character stands
        float heading; ///< the way it and the camera look
        bool overSea;  ///< the aim meets the sea before the ground
        bool green;
    } spots[] = {
        {"the meadow at the start", {-1.57f, -1.57f}, 270, false, true},
        {"before a big tree, facing it: the tree is in the way", tree - glm::vec2(0, 5.5f), 0, false, false},
        {"a slope, looking up it", {19.6f, -22.8f}, 135, false, true},
        {"the beach, looking out to sea", {-273.6f, -1.57f}, 270, false, true},
        {"the water's edge, aiming out over the sea", {-280.6f, -1.57f}, 270, true, false},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        standAt(spot.at, spot.heading);
        MyPlayer::instance().AddItem(kPiece, 1, true);
        script->SetBuildType(kPiece);
        h.frames(5);
        BuildBlock* ghost = script->moveObjects.get();
        ASSERT_NE(ghost, nullptr);
        const glm::vec3 aim = aimPoint();
        const bool overSea =
            aim.y <= seaLevel + 1e-3f && groundAt(aim.x, aim.z).value_or(seaLevel) < seaLevel;
        EXPECT_EQ(overSea, spot.overSea) << "the spot is what it says";

        // Over the aim: its cell holds the point, and the deck is just above the highest ground
        // (or the sea) under the footprint, so it is seen whole.
        const glm::vec3 at = ghost->transform().position();
        EXPECT_LE(std::abs(at.x - aim.x), kCell / 2 + 1e-3f) << at.x << " for " << aim.x;
        EXPECT_LE(std::abs(at.z - aim.z), kCell / 2 + 1e-3f) << at.z << " for " << aim.z;
        float highest = seaLevel;
        for (glm::vec2 c :
             {glm::vec2(0), glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
            highest = std::max(highest,
                               groundAt(at.x + c.x * kCell / 2, at.z + c.y * kCell / 2).value_or(seaLevel));
        EXPECT_NEAR(at.y + kHeight, highest + 0.5f, 0.05f);
        const glm::vec3 onScreen = engine::Camera::main()->worldToScreenPoint(at + glm::vec3(0, kHeight, 0));
        EXPECT_GT(onScreen.z, 0) << "in front of the camera";
        EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 1280 && onScreen.y > 0 && onScreen.y < 720)
            << onScreen.x << ", " << onScreen.y;

        // Its colour says whether it may stand there.
        EXPECT_EQ(ghost->canBuild, spot.green);
        engine::GameObject* tint = ghost->colorMesh();
        ASSERT_TRUE(tint && tint->activeSelf());
        const glm::vec4 colour = tint->getComponent<engine::MeshRenderer>()->material()->color();
        EXPECT_EQ(glm::vec3(colour), glm::vec3(spot.green ? BuildBlock::kValid : BuildBlock::kInvalid));

        // Accepting places the piece exactly where the ghost stood, or nothing.
        const std::size_t before = placed->buildings.size();
        script->AcceptMoveObject();
        h.frames(2);
        ASSERT_EQ(placed->buildings.size(), before + (spot.green ? 1 : 0));
        if (spot.green) {
            EXPECT_EQ(placed->buildings.back()->transform().position(), at);
        }
    }
}
