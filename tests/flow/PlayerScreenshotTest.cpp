// The player on the island as a desktop player sees it: the game booted in a real window, a new
// game started, the character walked with the keyboard under the orbit camera, the screen read
// back. Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "environment/AtmosphereCreator.h"
#include "environment/SkyWeather.h"
#include "environment/SkyboxSwap.h"
#include "environment/UnderwaterTint.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"
#include "world/BuildBlock.h"
#include "world/BuildScript.h"
#include "world/PanelBuilding.h"
#include "world/SpawnBuildingController.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include "GameRunState.h"
#include "SmallHouse.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// The fixture opens its window at this size, and the pixel loops index the screenshot with the
// same numbers, so a picture of another size would be read at the wrong places.
constexpr int kWidth = 960, kHeight = 540;

class PlayerScreenshot : public test_support::GameWindow {
protected:
    PlayerScreenshot() : GameWindow(kWidth, kHeight) {}
};

} // namespace

TEST_F(PlayerScreenshot, TheKeyboardWalksTheCharacterAcrossTheIslandUnderTheCamera) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    UserControlPerson* control = UserControlPerson::instance();
    ASSERT_NE(control, nullptr);
    const glm::vec3 start = control->position();

    key(engine::Key::W, true);
    h.runRealSeconds(1.5);
    key(engine::Key::W, false);
    key(engine::Key::D, true);
    h.runRealSeconds(0.6);
    key(engine::Key::D, false);
    // W goes down again and is not released, so both the position and the picture below are taken
    // while the character is walking.
    key(engine::Key::W, true);
    h.runRealSeconds(0.5);
    const glm::vec3 walked = control->position();
    // This is the straight line from start to end, not the length of the path. The turn with D
    // bends the walk, so the bound of 4 has to hold for the shortcut between the two points.
    EXPECT_GT(glm::distance(walked, start), 4.f) << "the keys walk the character";
    EXPECT_NEAR(walked.y, start.y, 3.f) << "on the ground";

    engine::Image shot = screen();
    // Fatal, because the loop below uses kWidth as the row stride. With a different width each row
    // would start at a shifted pixel.
    ASSERT_EQ(shot.width, kWidth);
    const auto file = std::filesystem::temp_directory_path() / "tessarine-player.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("player screenshot: %s\n", file.string().c_str());

    // The character's orange shirt stands in the middle of the picture, below the centre.
    int shirt = 0;
    // Scans rows 135 to 404 and columns 320 to 639, a block of 270 by 320 or 86,400 pixels. The
    // 300 asked for below are about a third of one percent of it.
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
        for (int x = kWidth / 3; x < kWidth * 2 / 3; ++x) {
            // Pixels lie row by row with four bytes each. For x = 320, y = 135 the offset is (135
            // * 960 + 320) * 4 = 519,680. The cast to size_t comes before the multiplication.
            const std::uint8_t* c = &shot.rgba[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
            // The bytes are promoted to int, so adding 50 or 80 cannot wrap at 255. A pixel of
            // (200, 120, 60) counts, since 200 > 170 and 200 > 140; a grey of (200, 200, 200) does
            // not.
            if (c[0] > c[1] + 50 && c[0] > c[2] + 80) ++shirt;
        }
    EXPECT_GT(shirt, 300) << "the character is in view";
}

TEST_F(PlayerScreenshot, ADeathShowsTheDeathPanelOverTheFallenCharacter) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    engine::UiDriver ui(h.engine());
    MyPlayer::instance().AddHP(-1000, PlayerDeathReason::Starving);
    // The panel is looked for only after 2.5 seconds of running, so it may take that long to come
    // up after the death.
    h.runRealSeconds(2.5);
    EXPECT_TRUE(ui.active("SceneController/Die/Panel"));
    EXPECT_TRUE(ui.active("SceneController/Die/Panel/Lower/Bed")) << "a first death respawns free";
    engine::Image shot = screen();
    const auto file = std::filesystem::temp_directory_path() / "tessarine-death.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("death screenshot: %s\n", file.string().c_str());

    // Fatal on failure, since the checks below describe the state after the respawn and mean
    // nothing if the button was not pressed.
    ASSERT_TRUE(ui.click("SceneController/Die/Panel/Lower/Bed")) << ui.lastError();
    h.step();
    EXPECT_FALSE(MyPlayer::instance().isDead);
    EXPECT_FALSE(ui.active("SceneController/Die/Panel"));
    // 50 is half of a maximum of 100. A change to the starting maximum health has to be followed
    // here, as the number is not derived from MAX_HP.
    EXPECT_FLOAT_EQ(MyPlayer::instance().stats.GetStatValue(StatEnum::HP), 50) << "half health at the bed";
}

TEST_F(PlayerScreenshot, OutAtSeaTheCharacterSwimsAtTheSurface) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    UserControlPerson* control = UserControlPerson::instance();
    ASSERT_NE(control, nullptr);
    engine::GameObject* water = h->find("WaterSurface");
    ASSERT_NE(water, nullptr);
    // The surface height is read from the scene's own water object, so the drop point of half a
    // unit above it follows the scene if the sea level is changed.
    const float sea = water->transform().position().y;
    // Dropped into the open sea beyond the island's shore, then swimming on.
    control->SetPosition({0, sea + 0.5f, 700}, glm::quat(1, 0, 0, 0));
    // Waits for the character's own flag instead of a fixed time. The limit of 900 turns a
    // character that never reaches the water into a failure instead of an endless wait.
    ASSERT_TRUE(h.runUntil([&] { return ThirdPersonCharacter::instance()->onWater; }, 900))
        << "reaches the water";
    key(engine::Key::W, true);
    h.runRealSeconds(1.5);
    key(engine::Key::W, false);
    // Half a second with no key held, so the next check is about staying afloat unaided and not
    // about being carried by the stroke.
    h.runRealSeconds(0.5);
    EXPECT_TRUE(ThirdPersonCharacter::instance()->onWater) << "floats at the surface";
    // The character was put down at z = 700 with the identity rotation, so passing 702 takes more
    // than two units of movement along +z while W was held.
    EXPECT_GT(control->position().z, 702.f) << "swam on";
    engine::Image shot = screen();
    const auto file = std::filesystem::temp_directory_path() / "tessarine-swim.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("swim screenshot: %s\n", file.string().c_str());
}

TEST_F(PlayerScreenshot, ASmallHouseStandsOnTheIslandAndTheBuildKeyOpensBuilding) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    UserControlPerson* control = UserControlPerson::instance();
    ASSERT_NE(control, nullptr);
    // The B key opens the building screen and closes it again.
    key(engine::Key::B, true);
    // One step with the key down and one with it up. Without the step after the release, the next
    // press of B could not be told from the key still being held.
    h.step();
    key(engine::Key::B, false);
    h.step();
    // The instance is tested before IsOpen is called on it, and the check is fatal because the
    // closing half below uses the same pointer.
    ASSERT_TRUE(PanelBuilding::instance() && PanelBuilding::instance()->IsOpen());
    key(engine::Key::B, true);
    h.step();
    key(engine::Key::B, false);
    h.step();
    EXPECT_FALSE(PanelBuilding::instance()->IsOpen());

    // A house on the ground a little ahead of the character, facing it.
    const glm::vec3 ahead = control->position() + control->transform().forward() * 18.f;
    // The ray starts 80 units above the point ahead and runs 200 straight down, so it finds ground
    // from 80 above that point to 120 below it. This keeps the house on the terrain even on a
    // slope.
    engine::RaycastHit ground;
    ASSERT_TRUE(
        h->system<engine::PhysicsWorld>()->raycast({ahead + glm::vec3(0, 80, 0), {0, -1, 0}}, 200, ground));
    // The base is moved to whole units in x and z and sunk 3.5 below the hit. A hit at (12.4, 5,
    // -7.6) gives a base of (12, 1.5, -8).
    const glm::vec3 base{std::round(ground.point.x), ground.point.y - 3.5f, std::round(ground.point.z)};
    small_house::build(base);
    h.runRealSeconds(0.5);
    // The count must match exactly: a piece that was refused, or a building already there, fails
    // here before the picture is judged.
    ASSERT_EQ(SpawnBuildingController::instance()->buildings.size(), small_house::kPieces.size());
    engine::Image shot = screen();
    const auto file = std::filesystem::temp_directory_path() / "tessarine-house.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("house screenshot: %s\n", file.string().c_str());
    // The wooden walls and the straw roof fill part of the picture.
    int wood = 0;
    // The condition i + 3 < size keeps the read of a whole pixel inside the buffer, and an empty
    // picture simply gives no wood. All pixels are scanned, so the 2000 below are about 0.4
    // percent of 518,400.
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
        const std::uint8_t r = shot.rgba[i], g = shot.rgba[i + 1], b = shot.rgba[i + 2];
        // Brown to straw tones: the channels fall from red to blue, with a clear gap and not too
        // dark. (140, 100, 60) counts with a gap of 80, while (60, 40, 5) fails on r > 70.
        if (r > g && g > b && r - b > 50 && r > 70) ++wood;
    }
    EXPECT_GT(wood, 2000) << "the house is in view";
}

TEST_F(PlayerScreenshot, OnTheMeadowTheBuildKeysShowTheFoundationsGreenGhostAheadAndPlaceItThere) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    // Looking west over the open meadow, away from the tree beside the start.
    ThirdPersonCameraController::Instance()->rotationAngle = {270, 0};
    MyPlayer::instance().AddItem("WoodFoundation", 1, true);
    h.step();
    // B opens building, 1 takes the first piece of the tab, the foundation.
    for (engine::Key k : {engine::Key::B, engine::Key::Alpha1}) {
        key(k, true);
        h.step();
        key(k, false);
        h.step();
    }
    h.runRealSeconds(0.5);
    BuildScript* script = BuildScript::instance();
    // The script is tested first, then the piece it is moving. Both must exist before the ghost is
    // read through the raw pointer.
    ASSERT_TRUE(script && script->moveObjects);
    BuildBlock* ghost = script->moveObjects.get();
    EXPECT_EQ(ghost->gameObject().name(), "WoodFoundation");
    EXPECT_TRUE(ghost->canBuild) << "green on the meadow";
    // A copy taken before F is pressed. The placed building is compared with it at the end, so
    // that check does not need the ghost to exist any longer.
    const glm::vec3 at = ghost->transform().position();
    const glm::vec3 player = UserControlPerson::instance()->position();
    // Only x and z are compared, so a difference in height between the player and the ghost does
    // not count towards the 15 units.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(player.x, player.z)), 15.f) << "within reach";

    engine::Image shot = screen();
    const auto file = std::filesystem::temp_directory_path() / "tessarine-ghost.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("ghost screenshot: %s\n", file.string().c_str());
    // The green ghost fills a good part of the lower middle of the picture.
    int green = 0;
    // Takes all rows but only columns 240 to 719, which makes 259,200 pixels. The 5000 asked for
    // are just under two percent of them.
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
            const std::uint8_t* c = &shot.rgba[(std::size_t(y) * kWidth + std::size_t(x)) * 4];
            // Green has to be bright and lead both other channels by more than 60. (80, 200, 90)
            // counts; a grass tone such as (90, 130, 60) is too dark to be taken for the ghost.
            if (c[1] > 150 && c[1] > c[0] + 60 && c[1] > c[2] + 60) ++green;
        }
    EXPECT_GT(green, 5000) << "the ghost is in view";

    // F places the foundation where the ghost stood.
    key(engine::Key::F, true);
    h.step();
    key(engine::Key::F, false);
    h.runRealSeconds(0.3);
    ASSERT_EQ(SpawnBuildingController::instance()->buildings.size(), 1u);
    // Compared without a tolerance: the building has to take over the ghost's position unchanged,
    // and the ghost must not have moved since it was copied above.
    EXPECT_EQ(SpawnBuildingController::instance()->buildings[0]->transform().position(), at);
}

namespace {

/// Mean colour of a band of rows of a picture.
glm::vec3 meanColour(const engine::Image& shot, int fromRow, int toRow) {
    // Summed in double because a full 960 by 540 picture can add up to about 132 million per
    // channel, beyond the 16.7 million up to which float holds every whole number.
    glm::dvec3 sum(0);
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* c =
                &shot.rgba[(std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 4];
            sum += glm::dvec3(c[0], c[1], c[2]);
        }
    // The bytes become a colour from 0 to 1: a band filled with 51 gives 0.2. The lower bound of 1
    // on the pixel count makes an empty band come out black instead of dividing by zero.
    return glm::vec3(sum / double(std::max(1, (toRow - fromRow) * shot.width)) / 255.0);
}

} // namespace

/// The island's sky and sea in a window; a run of its own under the X server (it is long).
class SkyScreenshot : public PlayerScreenshot {};

TEST_F(SkyScreenshot, TheIslandSkyAtDawnNoonDuskAndNightInRainAndFromUnderWater) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    // Looking a little up, over the hills behind the start: the top of the picture is sky.
    ThirdPersonCameraController::Instance()->rotationAngle.y = -20;
    AtmosphereCreator* clock = AtmosphereCreator::Instance();
    ASSERT_NE(clock, nullptr);
    // With the clock stopped, the hour set for each picture stays put while the frames before the
    // shot are run.
    clock->changeTimeOfDay = false;
    // The skybox's blends take half a minute of play; the pictures need not wait for them.
    auto* skybox = h->find("Sky")->getComponent<SkyboxSwap>();
    ASSERT_NE(skybox, nullptr);
    skybox->_swapDuration = 0.1f;
    auto shoot = [&](const char* name, float hour) {
        clock->currentHour = hour;
        // Advancing by zero applies the new hour without adding time to it. The 0.3 seconds that
        // follow are longer than the 0.1 second blend set above, so a picture does not show a mix
        // of two skies.
        clock->Advance(0);
        h.runRealSeconds(0.3);
        engine::Image shot = screen();
        const auto file =
            std::filesystem::temp_directory_path() / (std::string("tessarine-sky-") + name + ".png");
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("%s screenshot: %s\n", name, file.string().c_str());
        return shot;
    };
    const engine::Image dawn = shoot("dawn", 6.3f);
    const engine::Image noon = shoot("noon", 12);
    const engine::Image dusk = shoot("dusk", 18.2f);
    const engine::Image night = shoot("night", 23);
    // The top fifth is rows 0 to 107. The same band is used for each sky, so the colours can be
    // compared with each other.
    const glm::vec3 noonSky = meanColour(noon, 0, kHeight / 5);
    const glm::vec3 duskSky = meanColour(dusk, 0, kHeight / 5);
    const glm::vec3 nightSky = meanColour(night, 0, kHeight / 5);
    const glm::vec3 dawnSky = meanColour(dawn, 0, kHeight / 5);
    EXPECT_GT(noonSky.b, noonSky.r) << "a blue sky at noon";
    EXPECT_GT(noonSky.b, 0.5f);
    // The length of the colour vector serves as brightness. A noon sky of (0.4, 0.6, 0.9) has a
    // length of about 1.15, so the night would have to stay below about 0.58.
    EXPECT_LT(glm::length(nightSky), 0.5f * glm::length(noonSky)) << "the night is dark";
    // Warmth is the ratio of red to blue, which does not depend on brightness. The floor of 0.01
    // guards the division when the dusk picture has almost no blue.
    EXPECT_GT(duskSky.r / std::max(duskSky.b, 0.01f), noonSky.r / noonSky.b) << "a warmer sky at dusk";
    EXPECT_GT(glm::length(dawnSky), glm::length(nightSky));
    // The lower half, rows 270 to 539, is measured apart from the sky, because a dark sky alone
    // would not show that the light on the ground changes too.
    const glm::vec3 noonGround = meanColour(noon, kHeight / 2, kHeight);
    const glm::vec3 nightGround = meanColour(night, kHeight / 2, kHeight);
    EXPECT_LT(glm::length(nightGround), 0.6f * glm::length(noonGround)) << "the island itself darkens";

    // Rain, forced as the developer's weather panel forces it.
    clock->currentHour = 12;
    // The night picture left the clock at 23. It goes back to noon before the rain starts, so the
    // rainy sky is compared with the noon one at the same hour.
    clock->Advance(0);
    auto* weather = h->find("Sky")->getComponent<SkyWeather>();
    ASSERT_NE(weather, nullptr);
    weather->Weather = SkyWeatherType::Fog;
    weather->isRainNow = true;
    // Called after both fields are set, so that it works on the pair and not on fog without rain.
    weather->UpdateWeather();
    // Gives the emitter time to fill up before its particles are counted.
    h.runRealSeconds(4);
    auto* drops = h->find("Rain/RainParticles")->getComponent<engine::ParticleSystem>();
    EXPECT_GT(drops->particleCount(), 200) << "it rains around the player";
    const engine::Image rain = shoot("rain", 12);
    const glm::vec3 rainSky = meanColour(rain, 0, kHeight / 5);
    // The gap between blue and red measures how grey a sky is. Noon at 0.8 blue and 0.4 red has a
    // gap of 0.4; rain at 0.55 and 0.5 has only 0.05.
    EXPECT_LT(std::abs(rainSky.b - rainSky.r), std::abs(noonSky.b - noonSky.r)) << "a greyer sky in the rain";

    // Under the sea.
    weather->isRainNow = false;
    weather->Weather = SkyWeatherType::Clear;
    weather->UpdateWeather();
    UserControlPerson* control = UserControlPerson::instance();
    engine::GameObject* water = h->find("WaterSurface");
    const float sea = water->transform().position().y;
    control->SetPosition({0, sea - 8, 700}, glm::quat(1, 0, 0, 0));
    // C stays down through the wait and the picture, and is released only after the shot has been
    // taken.
    key(engine::Key::C, true);
    h.runRealSeconds(1.0);
    const engine::Image under = shoot("underwater", 12);
    key(engine::Key::C, false);
    auto* veil = engine::Camera::main()->gameObject().getComponent<UnderwaterTint>();
    ASSERT_NE(veil, nullptr);
    EXPECT_TRUE(veil->underWater()) << "the camera is below the sea level";
    // The mean is over the whole picture, not a band, since the tint has to cover the view from
    // top to bottom.
    const glm::vec3 underAll = meanColour(under, 0, kHeight);
    EXPECT_GT(underAll.g, underAll.r) << "sea green-blue all over";
}
