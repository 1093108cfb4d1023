// What the character's model shows as the hub equips and takes off items: hand items in the middle
// of the take animation (or at once while the game is paused), armour at once, the pooled item
// models and the armour materials; and the torch's flicker.
#include "EquipFixture.h"

#include "player/EquipmentController.h"
#include "player/EquipmentManager.h"
#include "player/ItemModels.h"
#include "player/PlayerRig.h"
#include "player/ThirdPersonCharacter.h"
#include "player/Torch.h"

#include "environment/QualityManager.h"
#include "base/MApplication.h"
#include "base/ItemCollection.h"
#include "world/PullObjects.h"

#include "core/MyLoad.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/Templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Held = std::vector<std::string>;
const Held kNone{};

TEST(EquipmentTest, aHandItemComesInTheMiddleOfTheTakeAndAnotherOfTheSameHandSwapsInOneTake) {
    EquipWorld w;
    PlayerItemsTemplate* axe = w.give("StoneAxe");
    w.equip(axe);
    // No frame has run since the equip, so this sees the request alone: the switch has begun, but
    // the model waits for the animation.
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), kNone) << "the hand has not reached the weapon yet";
    EXPECT_TRUE(w.rig.character->isSwitchingWeapon);
    // 0.45 s lies past the point where the hand reaches the weapon but before the take ends; 0.3 s
    // later, at 0.75 s, the switch is over.
    w.h.runScaledSeconds(0.45);
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
    w.h.runScaledSeconds(0.3);
    EXPECT_FALSE(w.rig.character->isSwitchingWeapon);
    // equipedItem is the request still waiting, not what the hand holds, so it is empty once the
    // model is shown.
    EXPECT_FALSE(w.manager().equipedItem);

    // The sword replaces the axe in the same hand: the axe leaves and the sword comes at one event.
    PlayerItemsTemplate* sword = w.give("WoodSword");
    w.equip(sword);
    w.h.runScaledSeconds(0.45);
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"WoodSword"});
    w.take();
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"WoodSword"});
    EXPECT_FALSE(w.manager().equipedItem);
    EXPECT_FALSE(w.manager().unequipedItem);
    // The first-person arms hold the same model.
    EXPECT_EQ(w.rig.character->modelFirst->transform().find("ArmR/WeaponR")->childCount(), 1);
}

TEST(EquipmentTest, aTwoHandedItemEmptiesBothHandsAndAOneHandedOneEmptiesTheTwoHandedSlot) {
    EquipWorld w;
    // The two requests follow each other without a frame between them. The first is not lost: the
    // second makes it show at once, and the torch then comes with the take.
    w.equip(w.give("StoneAxe"));
    w.equip(w.give("Torch"));
    w.take();
    ASSERT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
    ASSERT_EQ(w.held("Hips/Spine/ArmL/WeaponL"), Held{"Torch"});

    // The hub takes both off for the bow; the old weapons leave in one take, the bow comes in the next.
    w.equip(w.give("WoodBow"));
    // 1.5 s leaves room for both takes, the one that puts the old weapons away and the one that
    // brings the bow.
    w.take();
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), kNone);
    EXPECT_EQ(w.held("Hips/Spine/ArmL/WeaponL"), kNone);
    EXPECT_EQ(w.held("Hips/Spine/ArmL/Bow"), Held{"WoodBow"});

    // The test never takes the bow off itself; the hub has to free the two-handed slot when a
    // one-handed item is equipped.
    w.equip(w.give("WoodSword"));
    w.take();
    EXPECT_EQ(w.held("Hips/Spine/ArmL/Bow"), kNone);
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"WoodSword"});
}

TEST(EquipmentTest, takingOffOneWeaponAndShowingOneOfAnotherTakeSlotPlaysTheTakeTwice) {
    EquipWorld w;
    PlayerItemsTemplate* axe = w.give("StoneAxe");
    w.equip(axe);
    w.take();
    PlayerItemsTemplate* bow = w.give("WoodBow");
    w.equip(bow);
    // Axe and bow use different take slots, so one animation cannot serve both and the two
    // requests wait side by side.
    ASSERT_TRUE(w.manager().unequipedItem) << "the axe waits to be put away";
    ASSERT_TRUE(w.manager().equipedItem) << "the bow waits to be taken";

    // Counted from the equip, the checks fall at 0.45 s, past the middle of the first take; at
    // 0.75 s, after its end; and at 1.35 s, past the middle of the second.
    w.h.runScaledSeconds(0.45);
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), kNone);
    EXPECT_EQ(w.held("Hips/Spine/ArmL/Bow"), kNone) << "the first take only puts the axe away";
    w.h.runScaledSeconds(0.3);
    EXPECT_FALSE(w.manager().unequipedItem);
    EXPECT_TRUE(w.manager().equipedItem);
    w.h.runScaledSeconds(0.6);
    EXPECT_EQ(w.held("Hips/Spine/ArmL/Bow"), Held{"WoodBow"}) << "the second take brings the bow";
    w.take();
    EXPECT_FALSE(w.manager().equipedItem);
}

TEST(EquipmentTest, aSecondRequestWhileOneWaitsShowsTheFirstAtOnce) {
    EquipWorld w;
    w.equip(w.give("StoneAxe"));
    // One frame is far less than half a take, so the axe is still waiting when the torch is
    // equipped. Only one item can wait to be shown, hence the older request is finished early
    // instead of being dropped.
    w.h.frames(1);
    w.equip(w.give("Torch"));
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"})
        << "the axe is shown at once when the torch arrives";
    EXPECT_EQ(w.held("Hips/Spine/ArmL/WeaponL"), kNone);
    w.take();
    EXPECT_EQ(w.held("Hips/Spine/ArmL/WeaponL"), Held{"Torch"});
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
}

TEST(EquipmentTest, whileAWindowPausesTheGameAHandItemShowsAtOnce) {
    EquipWorld w;
    MApplication::pause(true);
    // No frame runs between this and the checks, so the model has to appear inside the call and
    // leave nothing waiting.
    w.equip(w.give("StoneAxe"));
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
    EXPECT_FALSE(w.manager().equipedItem);
}

TEST(EquipmentTest, aStackUsedUpWhileItWaitsLeavesTheHandEmpty) {
    EquipWorld w;
    PlayerItemsTemplate* torch = w.give("Torch");
    w.equip(torch);
    // From here on torch points at a freed stack and must not be read. The manager has to let go
    // of its waiting item as well, so that the take ends with an empty hand and no request left
    // over.
    w.hub().DeleteItem(torch); // the stack is freed before the hand reaches it
    w.take();
    EXPECT_EQ(w.held("Hips/Spine/ArmL/WeaponL"), kNone);
    EXPECT_FALSE(w.manager().equipedItem);
    EXPECT_FALSE(w.manager().unequipedItem);
}

TEST(EquipmentTest, itemModelsComeFromThePoolAndGoBackToIt) {
    EquipWorld w;
    PlayerItemsTemplate* axe = w.give("StoneAxe");
    // Several rounds tell reuse from making anew: two views over three rounds would come to 6
    // copies if none went back, instead of 2.
    for (int i = 0; i < 3; ++i) {
        w.equip(axe, true);
        w.take();
        EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
        w.equip(axe, false);
        w.take();
        EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), kNone);
    }
    // One copy per view, made once and handed out again.
    EXPECT_EQ(w.pool->copyCount("StoneAxe"), 2u);
}

TEST(EquipmentTest, armourChangesAtOnce) {
    EquipWorld w;
    PlayerItemsTemplate* armor = w.give("LeatherArmor");
    // Armour does not wait for the take animation, so this test runs no frames after its equips
    // and reads the body straight away.
    w.equip(armor);
    EXPECT_TRUE(w.shown("Hips/Spine/Tunic"));
    EXPECT_EQ(w.material("Hips/Spine/Tunic"), "Materials/Weapon/LeatherArmor");
    w.equip(armor, false);
    EXPECT_FALSE(w.shown("Hips/Spine/Tunic"));

    w.equip(w.give("LeatherBoots"));
    // One pair of boots switches on a part on each leg, so both have to be checked.
    EXPECT_TRUE(w.shown("Hips/LegL/BootArmor"));
    EXPECT_TRUE(w.shown("Hips/LegR/BootArmor"));

    w.equip(w.give("StoneArrow"));
    // Two things change here: the quiver itself, a part of the body, becomes visible, and an arrow
    // model is hung on the point inside it.
    EXPECT_TRUE(w.shown("Hips/Spine/Quiver"));
    EXPECT_EQ(w.held("Hips/Spine/Quiver/Arrows"), Held{"StoneArrow"});
}

TEST(EquipmentTest, takingOffTheTrousersShowsTheDefaultPants) {
    EquipWorld w;
    PlayerItemsTemplate* pants = w.give("LeatherPants");
    w.equip(pants);
    EXPECT_EQ(w.material("Hips/LegL/Thigh"), "Materials/Weapon/LeatherPants");
    // Unlike the tunic, the trousers are drawn on the legs and pelvis of the body. Hiding those
    // would leave the character without legs, so the parts stay visible and only their material
    // goes back to the default.
    w.equip(pants, false);
    EXPECT_TRUE(w.shown("Hips/LegL/Thigh"));
    EXPECT_EQ(w.material("Hips/LegL/Thigh"), "Materials/Weapon/DefaultPants");
    EXPECT_EQ(w.material("Hips/Pelvis"), "Materials/Weapon/DefaultPants");
}

TEST(EquipmentTest, aSecondHeadSlotItemHidesTheHelmetUntilItIsTakenOff) {
    EquipWorld w;
    // The crown's material is supplied as text by the test, so the lookup by item name finds one
    // without a file for it.
    w.h->assets().provideText("Materials/Weapon/FeatherCrown", R"(<material color="0.9 0.8 0.2"/>)");
    PlayerItemsTemplate* crown = w.give("FeatherCrown");
    w.equip(crown);
    EXPECT_EQ(w.material("Hips/Spine/Neck0/Neck1/Neck2/Head/Helmet"), "Materials/Weapon/FeatherCrown");
    // Both head items are drawn on the same Helmet part. The crown's slot wins even though the
    // helmet comes later, and the helmet is remembered until the crown is off.
    w.equip(w.give("LeatherHelmet"));
    EXPECT_EQ(w.material("Hips/Spine/Neck0/Neck1/Neck2/Head/Helmet"), "Materials/Weapon/FeatherCrown")
        << "the helmet changes nothing visible";
    w.equip(crown, false);
    EXPECT_TRUE(w.shown("Hips/Spine/Neck0/Neck1/Neck2/Head/Helmet"));
    EXPECT_EQ(w.material("Hips/Spine/Neck0/Neck1/Neck2/Head/Helmet"), "Materials/Weapon/LeatherHelmet");
}

TEST(EquipmentTest, theLowQualityModeKeepsTheMeshesOwnMaterials) {
    EquipWorld w;
    QualityManager::isLow = true;
    // Read before anything is equipped, as the material the mesh came with is what must still be
    // there at the end. In the normal mode the same two equips would leave DefaultPants.
    const std::string own = w.material("Hips/LegL/Thigh");
    PlayerItemsTemplate* pants = w.give("LeatherPants");
    w.equip(pants);
    w.equip(pants, false);
    EXPECT_TRUE(w.shown("Hips/LegL/Thigh"));
    EXPECT_EQ(w.material("Hips/LegL/Thigh"), own);
}

TEST(EquipmentTest, inventoryItemsShowNothingAndNoAnimationEquipsSetTheHandWithoutClearing) {
    EquipWorld w;
    PlayerItemsTemplate* apple = w.give("Apple");
    // Raised directly, past the hub, so that the character's side is shown to ignore an item of
    // the Inventory slot by itself.
    WorldEvents::ItemEqip(apple);
    EXPECT_FALSE(w.rig.character->isSwitchingWeapon);

    PlayerItemsTemplate* axe = w.give("StoneAxe");
    // The event below bypasses EquipItem, so the test marks the stack as equipped itself.
    axe->isEquipped = true;
    WorldEvents::ItemEqipNoAnimation(axe);
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
    EXPECT_FALSE(w.rig.character->isSwitchingWeapon);
    // Putting the weapons away for a swim and back again.
    EquipmentController::Current().ClearWeapons();
    // Only the view is emptied. The axe stays equipped for the hub, which is what lets the next
    // call bring it back without being told which item.
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), kNone);
    EquipmentController::Current().ReEquipWeaponsNoAnimation();
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), Held{"StoneAxe"});
}

TEST(TorchTest, theLightFollowsItsCurveOverThreeSecondCyclesAndTheFlameIsLit) {
    // Keys are time and value, with straight lines between them: 0.5 lies halfway from 1 to 2 and
    // gives 1.5, and 2 lies halfway from 2 to 0 and gives 1. Outside the keys the nearest end
    // holds, so -1 gives 1 and 9 gives 0.
    const std::vector<Torch::Key> curve{{0, 1}, {1, 2}, {3, 0}};
    const struct {
        float time, value;
    } cases[] = {{-1, 1}, {0, 1}, {0.5f, 1.5f}, {1, 2}, {2, 1}, {3, 0}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Torch::Evaluate(curve, c.time), c.value) << c.time;
    // A curve without keys gives 1 instead of reading a first key that is not there.
    EXPECT_FLOAT_EQ(Torch::Evaluate({}, 1), 1);

    EquipWorld w;
    // Pausing around the equip makes the torch appear without a take. The pause ends before the
    // frames below so that the light can run.
    MApplication::pause(true);
    w.equip(w.give("Torch"));
    MApplication::pause(false);
    engine::Transform* torch = w.body().find("Hips/Spine/ArmL/WeaponL/Torch");
    ASSERT_TRUE(torch);
    auto* light = torch->find("Light")->gameObject().getComponent<Torch>();
    ASSERT_TRUE(light);
    w.h.frames(2);
    EXPECT_TRUE(torch->find("Flame")->gameObject().activeSelf());
    // The timer stays inside one cycle however long the torch burns.
    for (int i = 0; i < 400; ++i) {
        // 400 steps of 0.02 s make 8 s, so the three-second timer wraps twice. The range is half
        // open: a timer that stops at kCycle itself fails.
        w.h.step(0.02);
        ASSERT_GE(light->timer, 0);
        ASSERT_LT(light->timer, Torch::kCycle);
    }
}

TEST(ItemModelsTest, everyHandItemOfTheShippedTableHasAModelAndTheArmourItsMaterials) {
    engine::testing::Harness h;
    auto items = ItemCollection::LoadFromTextAsset("data/items");
    ASSERT_TRUE(items);
    int models = 0;
    // This goes over the game's own table. An item is tied to its model or material by name alone,
    // so a renamed item without a matching asset shows up here. Armour needs no mesh because it is
    // drawn on parts of the body. The armour check is a range from Helmet to Boots and so depends
    // on the order of the enum.
    for (const ItemTemplate& t : items->Items) {
        const bool hand = t.slot == EquipedSlot::LeftArm || t.slot == EquipedSlot::RightArm ||
                          t.slot == EquipedSlot::BothArm || t.slot == EquipedSlot::Quiver;
        if (hand) {
            auto mesh = MyLoad::mesh(std::string(ItemModels::kMeshFolder) + t.itemName, false);
            ASSERT_TRUE(mesh) << t.itemName;
            // A box with shared corners has 8 vertices, so a model must be more than that.
            EXPECT_GT(mesh->vertexCount(), 8u) << t.itemName;
            ++models;
        } else if (t.type >= WeaponType::Helmet && t.type <= WeaponType::Boots) {
            EXPECT_TRUE(
                MyLoad::material(std::string(EquipmentController::kMaterialFolder) + t.itemName, false))
                << t.itemName;
        }
    }
    // Without a lower bound, an empty table would pass with no item looked at.
    EXPECT_GE(models, 10);
    auto palette = MyLoad::material(ItemModels::kPalette, false);
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->mainTexture()) << "the palette picture is found";
    EXPECT_TRUE(MyLoad::material(std::string(EquipmentController::kMaterialFolder) + "DefaultPants", false));
}

} // namespace
