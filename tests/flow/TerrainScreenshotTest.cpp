// Island 0's ground as a player sees it at the highest quality: the terrain drawn from its maps,
// the grass on it and the shadows of what stands there. Needs a display (CTest runs it under
// xvfb-run); without one it skips. The pictures land in the temporary folder.
#include "environment/AtmosphereCreator.h"
#include "environment/GrassPatchVisibilitySwitcher.h"
#include "environment/HeightMapTerrainCreator.h"
#include "environment/ShadowsCreator.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/time/Time.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

constexpr int kWidth = 960, kHeight = 540;

class TerrainScreenshot : public test_support::GameWindow {
protected:
    TerrainScreenshot() : GameWindow(kWidth, kHeight) {}

    engine::Image shoot(const char* name) {
        h.runRealSeconds(0.2);
        engine::Image shot = screen();
        const auto file = std::filesystem::temp_directory_path() / (std::string("tessarine-terrain-") + name + ".png");
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("%s screenshot: %s\n", name, file.string().c_str());
        return shot;
    }
};

/// Mean brightness and how much greener than red and blue the lower half of a picture is.
struct Lower {
    float brightness = 0, green = 0;
};
Lower lowerHalf(const engine::Image& shot) {
    double light = 0, green = 0;
    int n = 0;
    for (int y = shot.height / 2; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* c = &shot.rgba[(std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 4];
            light += (c[0] + c[1] + c[2]) / (3 * 255.0);
            green += (c[1] - 0.5 * (c[0] + c[2])) / 255.0;
            ++n;
        }
    return {float(light / n), float(green / n)};
}

/// Pixels of the lower half that are clearly darker, and clearly brighter, in `a` than in `b`.
std::pair<int, int> darkerBrighter(const engine::Image& a, const engine::Image& b) {
    int darker = 0, brighter = 0;
    for (int y = a.height / 2; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * 4;
            const int la = a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2];
            const int lb = b.rgba[i] + b.rgba[i + 1] + b.rgba[i + 2];
            darker += la < lb * 0.85 ? 1 : 0;
            brighter += la > lb * 1.15 ? 1 : 0;
        }
    return {darker, brighter};
}

TEST_F(TerrainScreenshot, GrassAndShadowsOnIslandZeroAtTheHighestQuality) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    AtmosphereCreator* clock = AtmosphereCreator::Instance();
    ASSERT_NE(clock, nullptr);
    clock->changeTimeOfDay = false;
    clock->currentHour = 15;
    clock->Advance(0);
    // Everything holds still (blades, sparks, creatures), so two pictures differ only by what
    // the test changes between them.
    h.runRealSeconds(1);
    h->time().setTimeScale(0);

    auto* creator = h->findObjectOfType<HeightMapTerrainCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->vertexFetchingAllowed) << "this device reads textures in vertex programs";
    int shown = 0;
    for (GrassPatchVisibilitySwitcher* p : creator->childGrassPatches)
        shown += p->grassEnabled ? 1 : 0;
    EXPECT_GT(shown, 0) << "the start stands on grass";
    ShadowsCreator* shadows = ShadowsCreator::Instance();
    ASSERT_NE(shadows, nullptr);
    EXPECT_TRUE(shadows->dynamicShadowCameraGO);
    engine::Renderer& renderer = *h->system<engine::Renderer>();
    EXPECT_TRUE(renderer.isGlobalKeywordEnabled("DYN_SHADOW_ON"));

    const engine::Image shaded = shoot("grass-and-shadows");
    const Lower withAll = lowerHalf(shaded);
    EXPECT_GT(withAll.green, 0.03f) << "a green ground";

    // The same view without the shadows: the grass sways either way, but only shadows darken.
    renderer.disableGlobalKeyword("DYN_SHADOW_ON");
    shadows->dynamicShadows = false;
    const auto [darker, brighter] = darkerBrighter(shaded, shoot("no-shadows"));
    EXPECT_GT(darker, 800) << "the shadows of the player and the altars";
    EXPECT_GT(darker, 2 * brighter);
    renderer.enableGlobalKeyword("DYN_SHADOW_ON");
    shadows->dynamicShadows = true;

    // Without the blades.
    for (GrassPatchVisibilitySwitcher* p : creator->childGrassPatches)
        p->gameObject().setActive(false);
    const Lower bare = lowerHalf(shoot("no-grass"));
    EXPECT_GT(std::abs(bare.green - withAll.green) + std::abs(bare.brightness - withAll.brightness), 0.005f)
        << "the grass shows";
}

} // namespace
