// The skybox's phases and blends, the screen-space fog grid, the sky's look over the day and the
// animated sea, and the snow on the high ground.
#include "environment/EnvironmentShaders.h"
#include "environment/IslandEnvironment.h"
#include "environment/ScreenSpaceFog.h"
#include "environment/SkyDome.h"
#include "environment/SkyboxSwap.h"
#include "environment/SnowBox.h"
#include "environment/WaterCircle.h"
#include "environment/WaterPlusScript.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/window/Screen.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tex = std::shared_ptr<const engine::Texture>;

// Makes count textures called name0, name1 and so on. The pictures are identical, so the tests
// tell by name which one ended up in which slot. A full set has six, one for each side of the
// skybox.
SkyboxSwap::Textures set(const std::string& name, int count = 6) {
    SkyboxSwap::Textures t;
    for (int i = 0; i < count; ++i)
        t.push_back(
            std::make_shared<engine::Texture>(engine::Image{1, 1, {0, 0, 0, 255}}, name + std::to_string(i)));
    return t;
}

// Names the texture in any slot, the front one by default. An empty slot gives an empty string, so
// a failed comparison prints a name instead of dereferencing null.
std::string front(const engine::Material& m, const char* slot = "_FrontTex") {
    Tex t = m.getTexture(slot);
    return t ? t->name() : std::string();
}

// A sky clock and a skybox on one object, already past their first step. The hour and the three
// sets are filled in before that step, because it is the one that loads the first phase.
struct Skybox {
    engine::testing::Harness h;
    SkyDome* sky = nullptr;
    SkyboxSwap* swap = nullptr;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(nullptr, "Skybox");
    explicit Skybox(float hour, int eveningCount = 6) {
        engine::GameObject* o = h->createObject("Sky");
        sky = o->addComponent<SkyDome>();
        sky->Cycle.Hour = hour;
        swap = o->addComponent<SkyboxSwap>();
        swap->SkyboxMaterial = material;
        swap->DayTextures = set("day");
        swap->NightTextures = set("night");
        swap->EveningTextures = set("evening", eveningCount);
        h.step();
    }
};

} // namespace

TEST(SkyboxSwap, thePhaseOfAnHourCountsTheBoundariesAsDay) {
    Skybox s(12);
    using P = SkyboxSwap::TimeOfDay;
    // The phases exclude their own boundaries, so an hour that equals one falls through to Day:
    // 18.9 is Evening, 19 is Day and 19.1 is Night. Midnight behaves the same way, being Day
    // between the Night of 23.9 and of 0.5.
    const std::pair<float, P> cases[] = {
        {6, P::Morning},     {7, P::Day},  {7.5f, P::Day},    {16.9f, P::Day},   {17, P::Day},
        {18.9f, P::Evening}, {19, P::Day}, {19.1f, P::Night}, {23.9f, P::Night}, {0, P::Day},
        {0.5f, P::Night},    {5, P::Day},  {5.5f, P::Morning}};
    for (auto [hour, phase] : cases)
        EXPECT_EQ(s.swap->PhaseAt(hour), phase) << hour;
}

// The material holds two sets: the first is the day's or the night's, the second the evening's.
// _Blend 0 shows the first and 1 the second, so every change of phase is a blend to or from the
// evening set.
TEST(SkyboxSwap, loadingAtNightSetsNightAtOnceThenEachPhaseBlendsOverThirtySeconds) {
    Skybox s(22);
    EXPECT_EQ(s.swap->_timeOfDay, SkyboxSwap::TimeOfDay::Night);
    EXPECT_FALSE(s.swap->isBlending()) << "no blend on loading";
    EXPECT_EQ(s.material->getFloat("_Blend"), 0);
    EXPECT_EQ(front(*s.material), "night0");
    EXPECT_EQ(front(*s.material, "_FrontTex1"), "evening0") << "the second set is the evening's";
    EXPECT_EQ(front(*s.material, "_DownTex1"), "evening5");

    struct Case {
        float hour;
        SkyboxSwap::TimeOfDay phase;
        const char* first;
        float from, to;
    };
    // The order matters, since each case starts from the blend value the one before ended on. The
    // first set changes from night to day at noon, and back at 21, while _Blend is 1 and only the
    // evening set shows, so the change is not seen.
    const Case cases[] = {{6, SkyboxSwap::TimeOfDay::Morning, "night0", 0, 1},
                          {12, SkyboxSwap::TimeOfDay::Day, "day0", 1, 0},
                          {18, SkyboxSwap::TimeOfDay::Evening, "day0", 0, 1},
                          {21, SkyboxSwap::TimeOfDay::Night, "night0", 1, 0}};
    for (const Case& c : cases) {
        s.sky->Cycle.Hour = c.hour;
        // This step only has to notice the new hour. The blend must still stand at its starting
        // value afterwards: 0.001 s of a 30 s blend would already move it by about 0.00003, more
        // than the 0.000001 allowed.
        s.h.step(0.001);
        EXPECT_EQ(s.swap->_timeOfDay, c.phase) << c.hour;
        EXPECT_EQ(front(*s.material), c.first) << c.hour;
        EXPECT_NEAR(s.material->getFloat("_Blend"), c.from, 1e-6) << c.hour;
        ASSERT_TRUE(s.h.runScaledSeconds(15));
        // Fifteen of thirty seconds should give 0.5. The tolerance of 0.04 is worth 1.2 seconds,
        // which leaves room for the length of a frame.
        EXPECT_NEAR(s.material->getFloat("_Blend"), (c.from + c.to) / 2, 0.04f) << c.hour << ": half-way";
        // Together with the first 15 this makes 31 seconds, one more than the blend needs, so the
        // value must also stop at its end and not run past it.
        ASSERT_TRUE(s.h.runScaledSeconds(16));
        EXPECT_NEAR(s.material->getFloat("_Blend"), c.to, 1e-6) << c.hour;
        EXPECT_FALSE(s.swap->isBlending());
    }
    EXPECT_EQ(front(*s.material, "_FrontTex1"), "evening0") << "the evening set stays second";
}

TEST(SkyboxSwap, aShortSetFillsWhatItHasAndStops) {
    // Only the evening set is short. Its three textures fill the first three slots of the second
    // set, the last of them _LeftTex1, and the slots after that stay empty.
    Skybox s(12, 3);
    EXPECT_EQ(front(*s.material, "_LeftTex1"), "evening2");
    EXPECT_EQ(s.material->getTexture("_RightTex1"), nullptr) << "the fourth of a set of three";
    EXPECT_EQ(s.material->getTexture("_UpTex1"), nullptr);
}

TEST(ScreenSpaceFog, buildsItsGridInFrontOfTheCameraAndLeavesAGivenMeshAlone) {
    engine::testing::Harness h;
    engine::GameObject* camObject = h->createObject("Main Camera");
    auto* cam = camObject->addComponent<engine::Camera>();
    cam->nearClipPlane = 0.5f;
    auto* fog = camObject->addComponent<ScreenSpaceFog>();
    h.step();
    ASSERT_TRUE(fog->init);
    ASSERT_NE(fog->fullScreenQuadMesh, nullptr);
    EXPECT_TRUE(fog->proceduralGridMesh);
    // The grid has 40 by 25 cells, which makes 41 * 26 = 1066 vertices. Each cell is two
    // triangles, so there are 2000 triangles of three indices each.
    EXPECT_EQ(fog->fullScreenQuadMesh->vertexCount(), 1066u);
    EXPECT_EQ(fog->fullScreenQuadMesh->indices().size(), 2000u * 3);
    // A row holds 41 vertices, so index 41 is the first vertex of the second row: back at x = -1
    // and one cell of 2/25 higher.
    EXPECT_EQ(fog->fullScreenQuadMesh->vertices()[41], glm::vec3(-1, -1 + 2.f / 25, 0)) << "row by row";
    // The grid stands one unit beyond the near plane: 0.5 gives 1.5 here, and the change to 2
    // further down gives 3.
    EXPECT_FLOAT_EQ(fog->zOffset, 1.5f);
    engine::GameObject* grid = h->find("Main Camera/ScreenSpaceFogGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->transform().localPosition().z, 1.5f);
    cam->nearClipPlane = 2;
    h.step();
    EXPECT_FLOAT_EQ(grid->transform().localPosition().z, 3) << "follows the near plane";
    fog->setEnabled(false);
    EXPECT_EQ(fog->fullScreenQuadMesh, nullptr) << "its own grid goes with it";

    auto given = engine::PrimitiveMeshes::quad();
    engine::GameObject* other = h->createObject("Other Camera");
    other->setActive(false); // the scene's values are in before it wakes
    other->addComponent<engine::Camera>();
    auto* scene = other->addComponent<ScreenSpaceFog>();
    scene->fullScreenQuadMesh = given;
    scene->meshScale = 3;
    other->setActive(true);
    h.step();
    // A mesh that is already set is kept, and the flag records that it is not the script's own.
    // That flag is what decides between dropping the mesh and keeping it when the script is
    // disabled.
    EXPECT_FALSE(scene->proceduralGridMesh);
    EXPECT_EQ(h->find("Other Camera/ScreenSpaceFogGrid")->transform().localScale(), glm::vec3(3));
    scene->setEnabled(false);
    EXPECT_EQ(scene->fullScreenQuadMesh, given) << "the scene's mesh is never destroyed";
}

TEST(SkyDome, theLookDarkensAtNightWarmsAtDuskThickensInFogAndClosesInUnderWater) {
    const SkyDome::Look noon = SkyDome::LookAt(12, 0.05f, 1, false);
    const SkyDome::Look dusk = SkyDome::LookAt(18, 0.05f, 1, false);
    const SkyDome::Look night = SkyDome::LookAt(0, 0.05f, 1, false);
    // Only the second argument differs from noon, 1 instead of 0.05, so the nearer fog end comes
    // from that alone.
    const SkyDome::Look foggy = SkyDome::LookAt(12, 1, 1, false);
    const SkyDome::Look under = SkyDome::LookAt(12, 0.05f, 1, true);
    EXPECT_NEAR(noon.daylight, 1, 1e-4);
    EXPECT_NEAR(night.daylight, 0, 1e-4);
    // The looks are compared with each other by ratio, so the colours can be retuned without
    // touching the test as long as these relations hold.
    EXPECT_GT(noon.ambient.g, 2 * night.ambient.g);
    EXPECT_GT(noon.fogColor.b, 3 * night.fogColor.b);
    EXPECT_GT(dusk.fogColor.r, dusk.fogColor.b) << "a red horizon at sunset";
    EXPECT_LT(foggy.fogEnd, noon.fogEnd / 4);
    EXPECT_LT(under.fogEnd, 60);
    EXPECT_GT(under.fogColor.g, under.fogColor.r);

    // On the island the look follows the sun clock and reaches the renderer.
    engine::testing::Harness h;
    h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
    auto* clock = h->createObject("Sun")->addComponent<AtmosphereCreator>();
    clock->currentHour = 0;
    auto* sky = h->createObject("Sky")->addComponent<SkyDome>();
    sky->sunClock = engine::Ref<AtmosphereCreator>(clock);
    h.step();
    const engine::RenderSettings& rs = h->system<engine::Renderer>()->settings();
    EXPECT_TRUE(rs.fog);
    EXPECT_NEAR(rs.ambientLight.g, night.ambient.g, 1e-4);
    // The default of -1 tells a value that was not published apart from the real 0 of midnight.
    EXPECT_EQ(h->system<engine::Renderer>()->globals().getFloat("_Daylight", -1), 0);
}

TEST(WaterPlusScript, scrollsStepsTheCausticsAndFlipsTheMapsWhateverTheSoundVolume) {
    engine::testing::Harness h;
    engine::GameObject* sun = h->createObject("Sun");
    sun->addComponent<engine::Light>()->intensity = 0.5f;
    engine::GameObject* brighter = h->createObject("Brighter sun");
    brighter->addComponent<engine::Light>()->intensity = 1;
    brighter->transform().setRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(1, 0, 0)));
    engine::GameObject* sea = h->createObject("Sea");
    auto* tile = h->createObject("Tile", &sea->transform());
    tile->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::quad());
    auto* tileRenderer = tile->addComponent<engine::MeshRenderer>(engine::Material::create("Standard"));
    auto scene = std::make_shared<engine::Material>(nullptr, "Water");
    auto* water = sea->addComponent<WaterPlusScript>();
    water->waterMaterial = scene;
    water->velocity = {0.5f, 0};
    std::vector<Tex> frames;
    // The loader is passed in, so no image files are needed. LoadTexture asks for each frame by
    // name and returns true when the whole animation was found, here 60 normal maps and 60 foam
    // maps.
    EXPECT_TRUE(water->LoadTexture([&](std::string_view name) -> Tex {
        auto t = std::make_shared<engine::Texture>(engine::Image{1, 1, {0, 0, 0, 255}}, std::string(name));
        frames.push_back(t);
        return t;
    }));
    ASSERT_EQ(water->normalmapAnimation.size(), 60u);
    EXPECT_EQ(water->dudvfoamAnimation[59]->name(), "dudv_foam59");
    h.step();
    // Bind this only after the first step, which replaces waterMaterial with the working copy. The
    // tiles share that copy, so one change to it moves the whole sea while the scene's own
    // material stays as it was.
    engine::Material& m = *water->waterMaterial;
    EXPECT_NE(&m, scene.get()) << "a working copy";
    EXPECT_EQ(tileRenderer->sharedMaterial().get(), &m) << "shared by the tiles";
    // The brighter light leans 45 degrees from straight ahead toward down; on the water plane
    // only its forward part remains.
    EXPECT_NEAR(water->projectedLightDir.z, 1, 1e-5);
    // The light's forward is (0, -0.707, 0.707). Dropping y leaves a length of 0.707, which is
    // scaled back to 1, hence z = 1 above.
    EXPECT_NEAR(water->projectedLightDir.y, 0, 1e-5);

    // The offset is read after the first frame and compared as a difference, so it does not matter
    // whether that frame already scrolled.
    const glm::vec2 start = m.mainTextureOffset();
    water->Step(0.02f);
    EXPECT_NEAR(m.mainTextureOffset().x - start.x, 0.01f, 1e-6) << "(0.5, 0) moves 0.01 a 0.02 s step";
    EXPECT_NEAR(m.getVector("_Normalmap_ST").z, m.mainTextureOffset().x, 1e-6);
    const glm::vec2 before = m.mainTextureOffset();
    water->velocity = {0, 130};
    water->Step(0.02f); // 2.6 units: two whole units come off along its own direction
    EXPECT_NEAR(m.mainTextureOffset().y - before.y, 0.6f, 1e-4);
    EXPECT_NEAR(water->anisoDirAnimationOffset.y, 2 * 0.02f * 0.01f, 1e-7);

    water->causticsAnimationFrame = 21;
    water->causticsAnimationTime = 0;
    water->Step(0.02f);
    // The 48 frames are packed as 16 tiles, four by four, in each of three colour channels. Frame
    // 21 is 16 + 5: the second channel, and tile 5 at column 1, row 1, so both offsets are 0.25.
    // The last two numbers are the tile's size, a quarter of the texture.
    EXPECT_EQ(m.getVector("causticsOffsetAndScale"), glm::vec4(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(m.getVector("causticsAnimationColorChannel"), glm::vec4(0, 1, 0, 0));
    water->Step(0.02f);
    EXPECT_EQ(water->causticsAnimationFrame, 22) << "a frame lasts two 0.02-s steps";
    water->causticsAnimationFrame = 47;
    // A frame lasts 0.04 s, so 0.039 + 0.02 passes the limit and moves on from 47, the last frame.
    water->causticsAnimationTime = 0.039f;
    water->Step(0.02f);
    EXPECT_EQ(water->causticsAnimationFrame, 0) << "48 wraps to 0";

    // A map frame also lasts two of these steps, so two steps cross exactly one change wherever
    // the count stood before. Taking the result modulo 60 covers a start on the last frame.
    const int mapFrame = water->normalmapAnimationFrame;
    water->Step(0.02f);
    water->Step(0.02f);
    EXPECT_EQ(water->normalmapAnimationFrame, (mapFrame + 1) % 60);
    EXPECT_EQ(m.getTexture("_NormalMap"),
              water->normalmapAnimation[std::size_t(water->normalmapAnimationFrame)]);
}

TEST(WaterPlusScript, aMissingFrameTurnsTheFlipBookOffAndTilesKnowWhenTheyAreSeen) {
    engine::testing::Harness h;
    auto* water = h->createObject("Sea")->addComponent<WaterPlusScript>();
    int asked = 0;
    EXPECT_FALSE(water->LoadTexture([&](std::string_view name) -> Tex {
        ++asked;
        if (name == "water_hm07") return nullptr;
        return std::make_shared<engine::Texture>(engine::Image{1, 1, {0, 0, 0, 255}});
    }));
    EXPECT_FALSE(water->animatedNormalmaps);
    EXPECT_EQ(water->normalmapAnimation.size(), 7u) << "the frames before the missing one";
    // The two kinds are asked for in turn: frames 00 to 06 take 7 * 2 = 14 calls, and the normal
    // map 07 is the fifteenth. Loading stops there, before asking for its foam map.
    EXPECT_EQ(asked, 15);

    // The screen size is shared by the whole program, so it is set back at the end of the test.
    engine::Screen::setSize({320, 200});
    h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
    engine::GameObject* cam = h->createObject("Main Camera");
    cam->addComponent<engine::Camera>();
    engine::GameObject* tile = h->createObject("Tile");
    tile->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::quad());
    tile->addComponent<engine::MeshRenderer>(engine::Material::create("Standard"));
    auto* seen = tile->addComponent<WaterPlusChildScript>();
    tile->transform().setPosition({0, 0, 5});
    // Whether a tile is seen comes out of drawing it, so the script may hear of it a frame after
    // the move. Two steps allow for that.
    h.step();
    h.step();
    EXPECT_TRUE(seen->isVisible);
    tile->transform().setPosition({0, 0, -5}); // behind the camera
    h.step();
    h.step();
    EXPECT_FALSE(seen->isVisible);
    engine::Screen::setSize({1280, 720});
}

TEST(WaterCircle, followsThePlayerAtTheWaterLineAndKeepsItsRipplesPlaying) {
    // Only the two calls the circle needs here are replaced. The player is put below the water, at
    // y = -3, to show that the circle takes x and z from the player and its height from its own
    // field.
    struct Swimmer final : WeatherServices {
        bool HasPlayer() override { return true; }
        glm::vec3 PlayerPosition() override { return {12, -3, -40}; }
    };
    engine::testing::Harness h;
    engine::GameObject* o = h->createObject("WaterCircle");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    auto* circle = o->addComponent<WaterCircle>();
    circle->height = 2.5f;
    circle->services = std::make_shared<Swimmer>();
    h.step();
    // Stopped by hand, since waiting for the ripples to run out would take longer. The frames that
    // follow must start them again.
    ps->Stop();
    h.frames(3, 0.02);
    EXPECT_EQ(o->transform().position(), glm::vec3(12, 2.5f, -40));
    EXPECT_TRUE(ps->isPlaying()) << "started again as soon as it stopped";
}

TEST(Snow, fallsAroundTheCameraOnlyOnTheHighGroundOfAnIslandThatHasIt) {
    engine::testing::Harness h;
    engine::GameObject* camObject = h->createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->addComponent<engine::Camera>();
    IslandEnvironment::Setup setup;
    EXPECT_EQ(IslandEnvironment::Build(h.engine(), setup).snow, nullptr) << "no snow line, no snow";
    setup.snowLine = 40;
    SnowBox* snow = IslandEnvironment::Build(h.engine(), setup).snow;
    ASSERT_NE(snow, nullptr);
    ASSERT_TRUE(snow->ps);
    // The line itself counts as high ground: 40 snows and 39.9 does not. The order takes the snow
    // from off to on, keeps it on, and then turns it off again, so both changes are covered.
    const struct {
        float cameraHeight;
        bool snowing;
    } places[] = {{12, false}, {40, true}, {55, true}, {39.9f, false}};
    for (const auto& p : places) {
        camObject->transform().setPosition({30, p.cameraHeight, -20});
        h.step();
        EXPECT_EQ(snow->ps->isPlaying(), p.snowing) << "camera at " << p.cameraHeight;
        // Checked for the places without snow too: the box keeps following above the camera even
        // while it is not playing.
        EXPECT_EQ(snow->transform().position(), glm::vec3(30, p.cameraHeight + snow->height, -20));
    }
}
