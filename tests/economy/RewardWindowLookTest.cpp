/*
 * Checks how a reward's goods are named and how the reward window presents them. One test resolves
 * names without a window. The other two load the offer layout, hand goods to the RewardPanel of
 * the shared EconomyServices through Show, let real time run for the entrance, and read the
 * outcome through transforms and UiDriver paths. Both first claim whatever is still pending, so
 * the boxes they look at hold their own goods.
 */
#include "EconomyFixture.h"

#include "core/Localization.h"
#include "economy/EconomyServices.h"
#include "economy/RewardWindowLook.h"
#include "base/MApplication.h"
#include "game/GameComponents.h"
#include "items/Balance.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

// Names match exactly, case included: GOLD resolves to the currency, while Gold, the text shown
// for it, does not. The language is set before the table is built because the Wood row looks up
// its expected text at that moment.
TEST(RewardItemInfo, ItemsComeFirstThenCurrenciesByTheirMemberName) {
    EconomyEnv env;
    Localization::instance().SetLanguage("EN", false);
    struct Case {
        const char* name;
        bool resolves;
        std::string shownName;
    } cases[] = {
        {"Wood", true, Localization::GetText("#GameIconWoodInfo")},
        {"GOLD", true, "Gold"},
        {"CRYSTAL_EGG", true, "Crystal eggs"},
        {"Gold", false, ""}, // a label, not a member name
        {"Nothing", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each name, so a message logged for an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        const auto data = RewardItemInfo::Resolve(c.name);
        ASSERT_EQ(data.has_value(), c.resolves);
        if (data) {
            EXPECT_EQ(data->name, c.shownName);
        } else {
            EXPECT_TRUE(log.contains(std::string(c.name) + " is not Item, NPC, Currency"));
        }
    }
    // The optional can be dereferenced here: had GOLD not resolved, the ASSERT in the loop would
    // have ended the test.
    EXPECT_FALSE(RewardItemInfo::Resolve("GOLD")->description.empty());
}

// The window's entrance plays in real time while the game is paused: the boxes grow in turn,
// the bonus good has its own rays, and a tap on a box tells what the good is.
TEST(RewardWindowLook, TheGoodsGrowInTurnAndATapTellsWhatTheyAre) {
    EconomyEnv env;
    RegisterGameComponents();
    Localization::instance().SetLanguage("EN", false);
    // Comes after RegisterGameComponents, which installs a payout session of its own; the item
    // check at the end needs the goods to reach env.island.
    PayoutSession::Install(&env.island);
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    engine::GameObject* root = engine::UiLayout::load(env.h.engine(), "ui/UI_Offer");
    ASSERT_NE(root, nullptr);
    engine::UiDriver ui{env.h.engine()};
    env.h.step();
    RewardPanel& rewards = EconomyServices::Get().rewards;
    // The comma joins both calls into the loop's single statement, so each pass resumes the panel
    // and then claims.
    while (rewards.PendingCount() > 0)
        rewards.Resume(), rewards.ClaimReward();
    // An entrance driven by game time would stand still from here on; the scale checks below pass
    // only if it runs on real time.
    MApplication::pause(true);

    // Show takes the items first, yet the money fills the first box: Box0 is the plain 100 gold
    // and Box1 the 5 wood with the bonus flag.
    const std::vector<ShopTemplateActionsMoney> money{{"Gold", Currency::GOLD, 100, false}};
    const std::vector<ShopTemplateActionsItems> items{{"Wood", 5, true}};
    rewards.Show(&items, &money, nullptr, Currency::GOLD, {});
    env.h.step();
    // UiDriver paths begin with the layout's root object, SceneOffer, whereas Transform::find on
    // the root starts with its children.
    const std::string boxes = "SceneOffer/Reward/Panel/Boxes/";
    engine::Transform* box0 = root->transform().find("Reward/Panel/Boxes/Box0");
    engine::Transform* box1 = root->transform().find("Reward/Panel/Boxes/Box1");
    ASSERT_TRUE(box0 && box1);
    EXPECT_EQ(box0->localScale().x, 0);
    env.h.runRealSeconds(1.0 + 0.7 + 0.2); // the table has dropped; the first box has grown
    EXPECT_NEAR(box0->localScale().x, 1, 1e-3);
    EXPECT_LT(box1->localScale().x, 1);
    env.h.runRealSeconds(2);
    EXPECT_NEAR(box1->localScale().x, 1, 1e-3);
    const auto colourOf = [&](engine::Transform* box) {
        return box->find("Rays/RayMain")->gameObject().getComponent<engine::Graphic>()->colour();
    };
    EXPECT_NE(colourOf(box0), colourOf(box1)) << "the bonus good has the bonus rays";

    ASSERT_TRUE(ui.click(boxes + "Box0")) << ui.lastError();
    ASSERT_TRUE(ui.active("SceneOffer/Reward/Panel/Info/Panel"));
    EXPECT_EQ(ui.text("SceneOffer/Reward/Panel/Info/Panel/Name"), "Gold");
    EXPECT_EQ(ui.text("SceneOffer/Reward/Panel/Info/Panel/Count"), "100");
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/Info/Panel/Close")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
    env.h.step();
    // Both goods were claimed together, but gold is no item, so the island receives the wood
    // alone.
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 5}}));
    MApplication::pause(false);
}

// A bought gold pack's card: the coin in its burst of light at the top, the name and count below
// it, every part a picture inside the card and nothing over the words.
TEST(RewardWindowLook, TheGoldCardShowsTheCoinInItsRaysAboveItsName) {
    EconomyEnv env;
    RegisterGameComponents();
    Localization::instance().SetLanguage("EN", false);
    PayoutSession::Install(&env.island);
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    engine::GameObject* root = engine::UiLayout::load(env.h.engine(), "ui/UI_Offer");
    ASSERT_NE(root, nullptr);
    engine::UiDriver ui{env.h.engine()};
    env.h.step();
    RewardPanel& rewards = EconomyServices::Get().rewards;
    while (rewards.PendingCount() > 0)
        rewards.Resume(), rewards.ClaimReward();
    const std::vector<ShopTemplateActionsMoney> money{{"Gold", Currency::GOLD, 500, false}};
    // Null means the reward has no items; the gold is then the single good and takes Box0.
    rewards.Show(nullptr, &money, nullptr, Currency::REAL, {});
    env.h.runRealSeconds(3);
    const std::string box = "SceneOffer/Reward/Panel/Boxes/Box0";
    ASSERT_TRUE(ui.active(box));
    EXPECT_EQ(ui.text(box + "/Label"), "Gold x500");
    ASSERT_TRUE(ui.active(box + "/Icon")) << "the good's picture";
    EXPECT_EQ(ui.spriteName(box + "/Icon"), "UI/Shop/coin");
    const auto bounds = [&](const std::string& path) {
        return ui.find(path)->getComponent<engine::RectTransform>()->screenBounds();
    };
    const engine::UiRect card = bounds(box);
    // Half a pixel of slack on each edge absorbs rounding: for a card starting at x = 100, a part
    // at 99.6 counts as inside and one at 99.4 does not.
    const auto inside = [&](const engine::UiRect& r) {
        return r.min.x >= card.min.x - 0.5f && r.min.y >= card.min.y - 0.5f && r.max().x <= card.max().x + 0.5f &&
               r.max().y <= card.max().y + 0.5f;
    };
    const engine::UiRect label = bounds(box + "/Label");
    for (const char* part : {"/Icon", "/Rays"}) {
        SCOPED_TRACE(part);
        const engine::UiRect r = bounds(box + part);
        EXPECT_TRUE(inside(r)) << "within the card";
        // Screen y grows upwards here, so the part's lower edge, min.y, has to lie at or over the
        // label's upper edge, max.y.
        EXPECT_GE(r.min.y, label.max().y - 0.5f) << "above the name, not over it";
    }
    EXPECT_TRUE(inside(label));
    for (engine::UiImage* ray : ui.find(box + "/Rays")->getComponentsInChildren<engine::UiImage>()) {
        SCOPED_TRACE(ray->gameObject().name());
        ASSERT_TRUE(ray->sprite() && ray->sprite()->texture.image) << "a picture of light, not a bare rectangle";
    }
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
}

} // namespace
