/*
 * Follows a bow shot from the check that it may start, through the draw and the loosing of a
 * pooled arrow, to the hit, the arrow's return and the bookkeeping in the hub. Some tests play the
 * whole shot, others call the shoot controller's steps directly or hold the action button and let
 * the character's clips drive it. The rest check how fast the attack clips run and which weapon a
 * kill is credited to. Hits and removals are read from the world's ledger, not from the creatures.
 */
#include "CombatFixture.h"

#include "player/Bullet.h"
#include "player/CharacterModelEvents.h"
#include "player/ShootController.h"

#include "environment/MeshTrail.h"

#include "hud/PanelInteraction.h"
#include "base/PlayerHud.h"

#include "engine/animation/Animator.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Finds an arrow by its isMove flag, because pooled arrows at rest carry the same component.
// Returns null when nothing is in flight.
engine::GameObject* flyingArrow(engine::Engine& e) {
    for (Bullet* b : e.findObjectsOfType<Bullet>())
        if (b->isMove) return &b->gameObject();
    return nullptr;
}

TEST(ShootingTest, BowNeedsArrowsOfItsQuiverAndOtherWeaponsAlwaysMayAttack) {
    struct Case {
        const char* name;
        bool bow, arrowsEquipped, arrowsInBag;
        bool canAttack;
    };
    const Case cases[] = {
        {"bare hands", false, false, false, true},
        {"arrows but no bow", false, true, true, true},
        {"bow with equipped arrows", true, true, true, true},
        {"bow, arrows only in the bag", true, false, true, false},
        {"bow and nothing", true, false, false, false},
    };
    for (const Case& c : cases) {
        CombatWorld w;
        if (c.bow) w.give("WoodBow", 1, true);
        // The equipped flag matters only when arrows are given at all; the fourth case has arrows
        // in the bag but not in the quiver, and that does not count.
        if (c.arrowsInBag) w.give("StoneArrow", 5, c.arrowsEquipped);
        EXPECT_EQ(ShootController::CanAttack(), c.canAttack) << c.name;
    }
}

TEST(ShootingTest, AShotSpendsOneArrowLogsItWearsTheBowAndHitsTheCreatureAhead) {
    CombatWorld w;
    PlayerItemsTemplate* bow = w.give("WoodBow", 1, true);
    w.give("StoneArrow", 3, true);
    w.creature({0.4f, 0, 12});
    // Drops what handing out the items may have logged, so that the spend entry found below
    // belongs to the shot.
    w.log.actions.clear();

    w.shoot();

    EXPECT_EQ(w.arrows(), 2);
    EXPECT_FALSE(w.combat.shoot->isShoot);
    EXPECT_EQ(w.hub().statistic.ShootCount, 1);
    EXPECT_EQ(bow->itemDurability, 150 - 10); // half of the bow's and the arrow's attack
    const auto spend = std::find_if(w.log.actions.begin(), w.log.actions.end(), [](const PlayerAction& a) {
        return a.kind == PlayerAction::Kind::Spend;
    });
    ASSERT_NE(spend, w.log.actions.end());
    EXPECT_EQ(spend->what, "StoneArrow");
    EXPECT_EQ(spend->amount, 1);
    EXPECT_EQ(spend->whatType, int(WeaponType::Ammunition));
    // Checked as an assertion because the lines below index the first hit.
    ASSERT_EQ(w.ledger.hits.size(), 1u);
    EXPECT_EQ(w.ledger.hits[0].damage, 20); // the bow's and the arrow's attack together
    EXPECT_EQ(w.ledger.hits[0].item, "StoneArrow");
    EXPECT_EQ(flyingArrow(w.h.engine()), nullptr) << "the arrow went back to the pool";
}

TEST(ShootingTest, WithoutArrowsTheDrawNocksNothingAndNothingIsSpent) {
    CombatWorld w;
    w.give("WoodBow", 1, true);
    w.creature({0.4f, 0, 12});
    w.shoot();
    EXPECT_EQ(w.hub().statistic.ShootCount, 0);
    EXPECT_TRUE(w.ledger.hits.empty());
    // No copy was ever taken out of the pool, which says more than a missing hit: an arrow that
    // was loosed and missed would have left one.
    EXPECT_EQ(w.pool->copyCount("StoneArrow"), 0u);
}

TEST(ShootingTest, AnArrowFlyingFiveSecondsGoesBackToThePoolAndNeverHitsAfterwards) {
    CombatWorld w;
    w.give("WoodBow", 1, true);
    w.give("StoneArrow", 3, true);
    // The two steps are called directly and in this order, so the flight begins right here and the
    // length of the draw clip stays out of the timing below.
    w.combat.shoot->ShootStart();
    w.combat.shoot->ShootEvent();
    engine::GameObject* arrow = flyingArrow(w.h.engine());
    ASSERT_NE(arrow, nullptr);
    // In flight it draws a streak behind it.
    auto* trail = arrow->getComponentInChildren<MeshTrail>();
    ASSERT_NE(trail, nullptr);
    w.seconds(0.2);
    EXPECT_GT(trail->sections.size(), 2u);
    EXPECT_GT(trail->mesh->vertexCount(), 0u);
    // Brings the flight to 4.9 s, just short of the limit of five; the next 0.2 s takes it to 5.1,
    // and the arrow is put away.
    w.seconds(4.7);
    EXPECT_TRUE(arrow->activeSelf());
    w.seconds(0.2);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(trail->sections.empty()) << "put away, the streak starts afresh next time";
    EXPECT_FALSE(arrow->getComponent<Bullet>()->isMove);
    // A creature where the arrow stopped is not struck by it.
    w.creature(arrow->transform().position() + arrow->transform().forward() * 0.5f);
    // Gives a resting arrow time to strike the creature placed half a unit ahead of it; no hit may
    // be recorded.
    w.seconds(1);
    EXPECT_TRUE(w.ledger.hits.empty());
}

TEST(ShootingTest, AnArrowPassesThroughThePlayersOwnCollidersAndStrikesWhatIsBeyond) {
    CombatWorld w;
    w.give("WoodBow", 1, true);
    w.give("StoneArrow", 3, true);
    // A wall three units wide and high across the path, at z 4 with the creature at z 10. The tag
    // alone makes it count as the player's, so a hit beyond it shows that the arrow went through.
    engine::GameObject* shield = w.box("Shield", {0.15f, 1.45f, 4}, {3, 3, 0.2f});
    shield->setTag("Player");
    w.creature({0.4f, 0, 10});
    w.shoot();
    EXPECT_EQ(w.ledger.hits.size(), 1u);
}

TEST(ShootingTest, ASpentQuiverStackIsReplacedByTheNextStackOfTheSameArrows) {
    CombatWorld w;
    w.give("WoodBow", 1, true);
    w.give("StoneArrow", 60, false); // a full stack of 50 and one of 10
    PlayerItemsTemplate* small = nullptr;
    for (PlayerItemsTemplate* s : w.hub().items.GetItemsWithName("StoneArrow"))
        if (s->itemCount == 10) small = s;
    ASSERT_NE(small, nullptr);
    // Cuts the small stack to one arrow, so that the first shot empties the quiver and the full
    // stack has to move up. The second shot then takes it from 50 to 49.
    w.hub().items.UpdateItemCount(small, 1);
    w.hub().EquipItem(small, true);

    w.shoot();
    const PlayerItemsTemplate* quiver = w.hub().items.GetItemInSlot(EquipedSlot::Quiver);
    ASSERT_NE(quiver, nullptr);
    EXPECT_EQ(quiver->itemCount, 50);
    w.shoot();
    EXPECT_EQ(w.arrows(), 49);
}

/// The HUD's part that the character's clips reach: the action panel's start and hit frame.
struct PanelHud final : PlayerHud {
    // Has to be set before the HUD is installed, since both overrides follow it without a check.
    PanelInteraction* panel = nullptr;
    void ActionStart() override { panel->ActionStart(); }
    void ActionEvent() override { panel->ActionEvent(); }
};

TEST(ShootingTest, HoldingTheActionButtonShootsOneArrowPerDrawUntilTheArrowsRunOut) {
    CombatWorld w;
    PanelHud hud;
    hud.panel = w.h->createObject("Action")->addComponent<PanelInteraction>();
    PlayerHud::Install(&hud);
    PanelInteraction* panel = hud.panel;
    w.h.step();
    w.give("WoodBow", 1, true);
    w.give("StoneArrow", 3, true);
    // Pressed and not released until the end of the test, which is what makes the panel repeat the
    // action.
    panel->BtnActionDown();
    panel->BtnActionClick();
    // Longer than three draws need even at normal clip speed, 3 times 1.2 s, so the count stops at
    // three for lack of arrows and not for lack of time.
    w.seconds(8);
    EXPECT_EQ(w.arrows(), 0);
    EXPECT_EQ(w.hub().statistic.ShootCount, 3);
    // With the arrows gone a press is a swing, not a draw.
    EXPECT_EQ(w.hub().actionType, EnumInteractionAction::ATTACK_FREE);
    panel->BtnActionUp();
    // The installed HUD is a local object, so it has to be taken out before the function ends.
    PlayerHud::Install(nullptr);
}

TEST(ShootingTest, AttackClipsLastThePlayersTimeForTheAction) {
    struct Case {
        const char* name;
        const char* weapon;
        EnumInteractionAction action;
        const char* trigger;
        float speed;
    };
    // The player's attack time is 450 ms and gathering time 500 ms; the bow's is 600 ms; the
    // clips last 0.9 s (swing), 1.0 s (chop) and 1.2 s (draw and loose).
    const Case cases[] = {
        {"melee swing", "", EnumInteractionAction::ANIMAL_ATTACK, "Attack", 2.0f},
        {"swing at the air", "", EnumInteractionAction::ATTACK_FREE, "Attack", 2.0f},
        {"swing at a resource with another item", "", EnumInteractionAction::RESOURCE_ATTACK_OTHER, "Attack",
         2.0f},
        {"tool stroke on the swing clip", "", EnumInteractionAction::RESOURCE_ATTACK, "Attack", 1.8f},
        {"gathering stroke", "", EnumInteractionAction::RESOURCE_TAKE, "Action", 2.0f},
        {"bow shot", "WoodBow", EnumInteractionAction::SHOOT, "AttackDistance", 2.0f},
        {"bow without attack speed", "SlackBow", EnumInteractionAction::SHOOT, "AttackDistance", 1.0f},
    };
    // The expected speed is the clip's length divided by the time for the action: 0.9 s over 450
    // ms gives 2, and the same clip over the gathering time of 500 ms gives 1.8. A bow without an
    // attack speed leaves the clip at its normal pace.
    for (const Case& c : cases) {
        CombatWorld w;
        if (*c.weapon) {
            w.give(c.weapon, 1, true);
            w.give("StoneArrow", 5, true);
        }
        w.hub().stats.SetStatValue(StatEnum::ATTACK_SPEED, 450);
        w.hub().stats.SetStatValue(StatEnum::RESOURCE_COLLECT_SPEED, 500);
        engine::Animator* a = w.motor().m_Animator();
        ASSERT_NE(a, nullptr);
        // A value no case expects, so a match shows that the starting clip set the speed.
        a->setFloat("stateSpeed", 7);
        // Set before the trigger, because the action decides which of the times applies once the
        // clip starts.
        w.hub().actionType = c.action;
        a->setBool(c.trigger, true);
        w.seconds(0.2);
        EXPECT_NEAR(a->getFloat("stateSpeed"), c.speed, 1e-4f) << c.name;
    }
}

TEST(ShootingTest, AClipSpeedIsFiniteWhateverTheTimeForTheAction) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float clip, ms, speed;
    };
    // The first two are ordinary divisions. The others have no usable quotient, since zero would
    // give an infinite speed and an infinite time would freeze the clip at zero; they fall back to
    // 1.
    const Case cases[] = {{1, 500, 2}, {0.9f, 450, 2}, {1, 0, 1}, {1, -200, 1}, {1, nan, 1}, {1, inf, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CharacterModelEvents::ClipSpeed(c.clip, c.ms), c.speed) << c.ms;
}

TEST(ShootingTest, AKillWithTheBowInHandCountsForTheBowAchievement) {
    for (bool bow : {true, false}) {
        CombatWorld w;
        if (bow) {
            w.give("WoodBow", 1, true);
            w.give("StoneArrow", 5, true);
        } else {
            w.give("Sword", 1, true);
        }
        UniqueObject* c = w.creature({0, 0, 3});
        w.hub().AttackAnimals(c, 40, bow ? "StoneArrow" : "", "");
        EXPECT_EQ(w.service.bowKills, bow ? 1 : 0) << bow;
        // The creature dies in both runs, so the difference in bowKills comes from the weapon and
        // not from a kill that failed.
        EXPECT_EQ(w.ledger.removed.size(), 1u);
    }
}

} // namespace
