/*
 * Checks the two screen signals of damage: flashes spawned by hits and a pulse at low health. The
 * fixture loads a small HUD layout into the harness engine; the tests then raise WorldEvents or
 * set the HP stat, move the harness clock on and read the panels. Nothing is compared as a
 * picture: alpha, anchored position and the active flag stand for what the player would see.
 */
#include "PlayerFixture.h"

#include "game/GameComponents.h"
#include "player/PanelLowHP.h"
#include "player/PanelPlayerAttacked.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Every image starts with alpha 00, so an alpha read later was put there by a panel. The two
// randomShift pairs differ, which lets the tests hold each kind of flash to its own bounds.
constexpr const char* kHud = R"(<Layout><Object name="Hud" size="1280 720">
  <Object name="LowHP" anchorMin="0 0" anchorMax="1 1" size="0 0"><Image colour="#ffffff00"/><PanelLowHP img="."/></Object>
  <Object name="Attacked" anchorMin="0 0" anchorMax="1 1" size="0 0">
    <PanelPlayerAttacked playerTemplate="Player" petTemplate="Pet"/>
    <Object name="Player" size="200 200"><Image colour="#ffffff00"/><PanelPlayerAttackedImage randomShift="260 140"/></Object>
    <Object name="Pet" size="100 100"><Image colour="#ffffff00"/><PanelPlayerAttackedImage randomShift="40 20"/></Object>
  </Object>
</Object></Layout>)";

struct DamageFeedbackTest : ::testing::Test {
    PlayerFixture f{playerItemTable("")};
    PanelPlayerAttacked* flashes = nullptr;
    PanelLowHP* lowHp = nullptr;
    // The game's components are registered before the load because the layout names them as
    // elements. The closing step gives the panels a first frame before a test raises an event.
    DamageFeedbackTest() {
        RegisterGameComponents();
        engine::GameObject* hud = engine::UiLayout::loadFromString(f.h.engine(), kHud);
        flashes = hud->getComponentInChildren<PanelPlayerAttacked>();
        lowHp = hud->getComponentInChildren<PanelLowHP>();
        f.h.step();
    }
    // Finished flashes stay in the list switched off, so the list's size and the number on screen
    // are separate facts.
    static int shown(const std::vector<engine::Ref<PanelPlayerAttackedImage>>& list) {
        int n = 0;
        for (const auto& i : list)
            n += i->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(DamageFeedbackTest, OverlappingHitsFlashAtTheirOwnPlacesAndFinishedFlashesAreReused) {
    ASSERT_NE(flashes, nullptr);
    EXPECT_FALSE(flashes->playerTemplate->gameObject().activeSelf()) << "the pattern itself never shows";
    // The hits come 0.1 s apart, far less than a flash lasts, so none is free for reuse and three
    // copies are needed.
    for (int i = 0; i < 3; ++i) {
        WorldEvents::PlayerAttacked(nullptr);
        f.h.runScaledSeconds(0.1);
    }
    ASSERT_EQ(flashes->listPlayerTemplate.size(), 3u);
    EXPECT_EQ(shown(flashes->listPlayerTemplate), 3);
    // Places are random, so only their bounds and their being distinct can be checked: the set
    // keeps three pairs only if no two flashes share one.
    std::set<std::pair<float, float>> places;
    for (const auto& i : flashes->listPlayerTemplate) {
        const glm::vec2 p = i->rect()->anchoredPosition();
        EXPECT_LE(std::abs(p.x), 260);
        EXPECT_LE(std::abs(p.y), 140);
        places.insert({p.x, p.y});
    }
    EXPECT_EQ(places.size(), 3u);

    // The first is fading in, then out: full at 0.5 s, clear again by 2 s.
    PanelPlayerAttackedImage* first = flashes->listPlayerTemplate[0].get();
    // The first flash is 0.3 s old after the loop; 0.25 s more puts it at about 0.55 s, just past
    // its brightest.
    f.h.runScaledSeconds(0.25);
    EXPECT_GT(first->image()->colour().a, 0.8f);
    // Now the first is about 2.35 s old and the last, 0.2 s younger, about 2.15 s, so all three
    // are past their 2 s.
    f.h.runScaledSeconds(1.8);
    EXPECT_EQ(shown(flashes->listPlayerTemplate), 0);
    WorldEvents::PlayerAttacked(nullptr);
    f.h.step();
    EXPECT_EQ(flashes->listPlayerTemplate.size(), 3u) << "a finished flash is reused";
    EXPECT_EQ(shown(flashes->listPlayerTemplate), 1);
}

TEST_F(DamageFeedbackTest, APetsHitFlashesThePetsPatternOnly) {
    WorldEvents::PetAttacked(nullptr);
    f.h.step();
    EXPECT_EQ(flashes->listPetTemplate.size(), 1u);
    EXPECT_TRUE(flashes->listPlayerTemplate.empty());
    const glm::vec2 p = flashes->listPetTemplate[0]->rect()->anchoredPosition();
    EXPECT_LE(std::abs(p.x), 40);
    EXPECT_LE(std::abs(p.y), 20);
}

TEST_F(DamageFeedbackTest, TheLowHealthPulseShowsFromFortyPercentDownStrongerTheLowerItGoes) {
    struct Case {
        float hp;
        float strength;
    };
    // From 40 down the strength is 1 - hp / 100: 40 gives 0.6 and 10 gives 0.9. Above 40 it is 0,
    // so the pulse jumps in at 0.6 and the limit itself belongs to the pulse. The rows never fall
    // in strength, so alpha left over from one row cannot pass for the next row's peak.
    const Case cases[] = {{100, 0}, {41, 0}, {40, 0.6f}, {10, 0.9f}, {0, 1}};
    for (const Case& c : cases) {
        f.hub().stats.SetStatValue(StatEnum::HP, c.hp);
        float brightest = 0;
        for (int frame = 0; frame < 150; ++frame) { // a whole pulse and more
            f.h.step();
            // Alpha swings during a pulse, so the peak over all frames is kept. Frames may step
            // over the exact top, hence the wider tolerance of 0.03 below.
            brightest = std::max(brightest, lowHp->img->colour().a);
        }
        EXPECT_NEAR(lowHp->range, c.strength, 1e-4f) << c.hp;
        EXPECT_NEAR(brightest, c.strength, 0.03f) << c.hp;
    }
}

} // namespace
