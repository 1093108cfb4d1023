/*
 * Drives the buff tracker panel through the player hub and checks that an icon appears with its
 * buff, drains while time passes and leaves when the time is up. The fixture builds the panel from
 * a small layout string and puts a BuffCountdown on the same object. Each test then adds buffs
 * through the BuffManager singleton, advances scaled time and reads the panel's list of live
 * icons.
 */
#include "PlayerFixture.h"

#include "game/GameComponents.h"
#include "player/BuffCountdown.h"
#include "player/BuffTracker.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kRow = R"(<Layout><Object name="Buffs" size="400 56">
  <BuffTrackerPanel iconTemplate="Icon" hint="Hint"/>
  <Object name="Icon" size="56 56"><BuffTrackerIcon back="Ring"/>
    <Object name="Ring" size="50 50"><Image type="Filled" fillMethod="Radial360"/></Object></Object>
  <Object name="Hint" size="300 100"><BuffTrackerHint timer="Timer" desc="Desc"/>
    <Object name="Desc" size="300 80"><Text/></Object><Object name="Timer" size="300 20"><Text/></Object></Object>
</Object></Layout>)";

struct BuffTrackerTest : ::testing::Test {
    PlayerFixture f{playerItemTable(
        "",
        R"(<effect_template name="Rested" maxTime="4"><stat value="1.2" stat="SPEED_RUN" isMult="true" /></effect_template>
               <effect_template name="Warm" maxTime="10"><stat value="3" stat="DEFENSE" isMult="false" /></effect_template>)")};
    BuffTrackerPanel* panel = nullptr;
    BuffTrackerTest() {
        // The layout names game components as tags, so they are registered before it is parsed.
        RegisterGameComponents();
        engine::GameObject* row = engine::UiLayout::loadFromString(f.h.engine(), kRow);
        panel = row->getComponent<BuffTrackerPanel>();
        row->addComponent<BuffCountdown>();
        f.h.step();
    }
    std::size_t icons() const { return panel->liveIconsList.size(); }
};

TEST_F(BuffTrackerTest, IconsComeWithTheirBuffsDrainSmoothlyAndGoWhenTheTimeRunsOut) {
    BuffManager::Instance().AddBuff("Rested");
    f.h.runScaledSeconds(1.05);
    ASSERT_EQ(icons(), 1u);
    BuffTrackerIcon* icon = panel->liveIconsList[0].get();
    EXPECT_FALSE(panel->iconTemplate->activeSelf()) << "the template stays hidden";
    const float atRefresh = icon->fill();
    f.h.runScaledSeconds(0.5);
    EXPECT_LT(icon->fill(), atRefresh) << "drains between refreshes";
    // One second is a quarter of this four-second buff, so half a second of smooth draining costs
    // about 0.125 and stays inside the bound.
    EXPECT_GT(icon->fill(), atRefresh - 0.25f);

    BuffManager::Instance().AddBuff("Warm");
    f.h.runScaledSeconds(1);
    EXPECT_EQ(icons(), 2u);
    icon->OpenMyHint();
    EXPECT_NE(panel->hint->desc->text().find("Rested"), std::string::npos);
    // Rested was added 5.55 seconds ago by now, past its 4, while Warm has used 4 of its 10. The
    // icon pointer is not used after this point.
    f.h.runScaledSeconds(3);
    EXPECT_EQ(icons(), 1u) << "the short buff ran out";
    EXPECT_FALSE(panel->hint->gameObject().activeSelf()) << "its hint went with it";
}

TEST_F(BuffTrackerTest, ABuffTakenOffByNameKeepsItsIconFrozen) {
    BuffManager::Instance().AddBuff("Warm");
    f.h.runScaledSeconds(2.05);
    BuffManager::Instance().RemoveBuff("Warm");
    f.h.runScaledSeconds(5);
    ASSERT_EQ(icons(), 1u);
    EXPECT_GT(panel->liveIconsList[0]->myEffect->timeLeft, 0);
}

} // namespace
