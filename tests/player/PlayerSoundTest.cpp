// Which of the player's sounds plays for what the player does: by the item in the main hand, in
// the water or not, with the hurt sounds kept a second apart on land, and the footsteps and swim
// strokes at their pace in game time.
#include "EquipFixture.h"
#include "MotorFixture.h"

#include "player/PlayerMoveSound.h"
#include "player/PlayerSound.h"

#include "core/MySound.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

/// The sounds of the set that play now; each is stopped once seen, so a later look sees only
/// what started after it.
Names heard(PlayerSound& set) {
    Names names;
    for (engine::Transform* child : set.transform().children())
        if (auto* s = child->gameObject().getComponent<MySound>(); s && s->isPlaying()) {
            // Names form a set, so two children of the same name playing at once count as one.
            names.insert(child->gameObject().name());
            s->stop();
        }
    return names;
}

struct SoundWorld : EquipWorld {
    PlayerSound* sounds = nullptr;
    SoundWorld() {
        // The audio system is added before the sound set is built, and the null output lets sounds
        // run without a device.
        h->addSystem(engine::Audio::open(engine::AudioOutput::Null));
        sounds = PlayerSound::Build(h.engine(), nullptr, rig.character);
    }
    Names heard() { return ::heard(*sounds); }
    // Takes off what is worn, then gives and equips the named item; an empty name leaves the hands
    // bare. Because the item is given anew on each call, a test can hold one after another without
    // preparing the bag.
    void hold(const char* item) {
        MApplication::pause(true); // shows at once; the sound does not care
        for (PlayerItemsTemplate* worn : hub().items.GetItemsEqip())
            equip(worn, false);
        if (*item) equip(give(item));
        MApplication::pause(false);
        // Equipping makes sounds of its own; they are thrown away here so that a test hears just
        // the action it calls next.
        heard();
    }
};

TEST(PlayerSoundTest, theSwingSoundsByTheItemInTheMainHandAndTheSameInTheWater) {
    SoundWorld w;
    const struct {
        const char* item;
        bool water;
        const char* swing; ///< empty: silent
    } cases[] = {
        {"", false, "sndAttacksHand"},           {"StoneAxe", false, "sndAttacksSword"},
        {"WoodSword", false, "sndAttacksSword"}, {"WoodBow", false, ""},
        {"Torch", false, "sndAttacksHand"},      {"StoneAxe", true, "sndAttacksInWater"},
        {"WoodBow", true, "sndAttacksInWater"},
    };
    for (const auto& c : cases) {
        w.hold(c.item);
        w.scene.inWater = c.water;
        w.sounds->Attack();
        Names got = w.heard();
        // The effort sounds come at random on top of the swing, so they are taken out before the
        // comparison; otherwise the same case would pass on one run and fail on the next.
        got.erase("sndAttackEffortLight");
        got.erase("sndAttackEffortMedium");
        EXPECT_EQ(got, *c.swing ? Names{c.swing} : Names{}) << c.item << (c.water ? " in the water" : "");
    }
}

TEST(PlayerSoundTest, anEffortSoundComesWithAboutOneSwingInFour) {
    SoundWorld w;
    w.hold("StoneAxe");
    int efforts = 0;
    // At one in four, 400 swings give about 100 efforts with a spread of roughly 9, so limits of
    // 60 and 140 leave more than four spreads on either side for chance.
    for (int i = 0; i < 400; ++i) {
        w.sounds->Attack();
        efforts += int(w.heard().count("sndAttackEffortMedium"));
    }
    EXPECT_GT(efforts, 60);
    EXPECT_LT(efforts, 140);
}

// Boots and the bow share the armour sound, axe and pick share one, and lance and club another.
// The last case repeats the sword in the water to show that swimming overrides the kind.
TEST(PlayerSoundTest, equippingSoundsByKindAndAlwaysLikeTheWaterWhileSwimming) {
    SoundWorld w;
    const struct {
        WeaponType kind;
        bool water;
        const char* sound;
    } cases[] = {
        {WeaponType::Axe, false, "sndEquipItemAxe"},
        {WeaponType::Pick, false, "sndEquipItemAxe"},
        {WeaponType::Lance, false, "sndEquipItemSpear"},
        {WeaponType::Club, false, "sndEquipItemSpear"},
        {WeaponType::Sword, false, "sndEquipItemSword"},
        {WeaponType::Special, false, "sndEquipItemTorch"},
        {WeaponType::Ammunition, false, "sndEquipItemArrow"},
        {WeaponType::Boots, false, "sndEquipItemArmor"},
        {WeaponType::Bow, false, "sndEquipItemArmor"},
        {WeaponType::Sword, true, "sndAttacksInWater"},
    };
    for (const auto& c : cases) {
        w.scene.inWater = c.water;
        w.sounds->EquipItem(c.kind);
        EXPECT_EQ(w.heard(), Names{c.sound}) << int(c.kind);
    }
}

// On land the hits fall at 0, 0.5 and 1.1 s. The middle one is silent, and it does not restart the
// wait: the third sounds although it comes just 0.6 s after it. The amount picks the sound, 60
// giving the heavy one and 20 the ordinary one.
TEST(PlayerSoundTest, hurtSoundsOnLandKeepASecondApartButEveryHitUnderWaterSounds) {
    SoundWorld w;
    w.sounds->Damage(60);
    EXPECT_EQ(w.heard(), Names{"sndGetDamageHeavy"});
    w.h.runScaledSeconds(0.5);
    w.sounds->Damage(60);
    EXPECT_EQ(w.heard(), Names{}) << "half a second after the last";
    w.h.runScaledSeconds(0.6);
    w.sounds->Damage(20);
    EXPECT_EQ(w.heard(), Names{"sndGetDamage"});

    w.scene.inWater = true;
    // No time has passed since the last hurt sound on land, yet this one plays, so the wait does
    // not carry over into the water.
    w.sounds->Damage(60);
    EXPECT_EQ(w.heard(), Names{"sndUnderwaterDamage"});
    w.h.runScaledSeconds(0.5);
    w.sounds->Damage(60);
    EXPECT_EQ(w.heard(), Names{"sndUnderwaterDamage"});
}

TEST(PlayerSoundTest, hungerHurtsSoundAboutHalfTheTimeAndNotTooOften) {
    SoundWorld w;
    int sounded = 0;
    for (int i = 0; i < 100; ++i) {
        // Longer than the one-second gap between hurt sounds, so that the random draw alone
        // decides whether this try sounds. A hundred tries give about 50, with a spread of 5.
        w.h.runScaledSeconds(1.1);
        w.sounds->Hunger();
        sounded += int(w.heard().count("sndGetDamageHunger"));
    }
    EXPECT_GT(sounded, 30);
    EXPECT_LT(sounded, 70);
    // Right after a hurt sound hunger stays quiet however the draw falls.
    w.h.runScaledSeconds(1.1);
    w.sounds->Damage(10);
    w.heard();
    // No time passes between these tries, so the gap after the damage sound is still open. At even
    // odds, twenty silent draws in a row would happen about once in a million, so silence here
    // comes from the gap and not from luck.
    for (int i = 0; i < 20; ++i)
        w.sounds->Hunger();
    EXPECT_EQ(w.heard(), Names{});
}

// The tool passed in is the one the resource asks for, not the one held. An axe on a tree gets the
// proper sound, while a sword on a tree or an axe on stone gets the sound for a wrong tool. A
// resource taken by hand is silent.
TEST(PlayerSoundTest, toolSoundsTellTheRightToolFromAnyOther) {
    SoundWorld w;
    const struct {
        const char* item;
        WeaponType tool;
        const char* sound;
    } cases[] = {{"StoneAxe", WeaponType::Axe, "sndAttackTree"},
                 {"WoodSword", WeaponType::Axe, "sndAttackOtherToTree"},
                 {"StoneAxe", WeaponType::Pick, "sndAttackOtherToStone"},
                 {"", WeaponType::Hand, ""}};
    for (const auto& c : cases) {
        w.hold(c.item);
        w.sounds->ResourcesAction(c.tool);
        EXPECT_EQ(w.heard(), *c.sound ? Names{c.sound} : Names{}) << c.item;
    }
    w.hold("");
    w.sounds->AttackAnimal();
    EXPECT_EQ(w.heard(), Names{"sndAttacksAnimalHand"});
    w.hold("WoodBow");
    w.sounds->AttackAnimal();
    EXPECT_EQ(w.heard(), Names{"sndAttacksAnimalWeapon"}) << "a two-handed weapon is in the main hand";
}

TEST(PlayerSoundTest, theSetInstallsItselfForTheHubAndTheInventory) {
    SoundWorld w;
    // Reached through the static access points and not through the pointer, which shows that
    // building the set also installed it for both callers.
    PlayerSounds::Current().Death();
    ItemSounds::Current().Breakitem();
    EXPECT_EQ(w.heard(), (Names{"sndPlayerDeath", "sndBreakitem"}));
    w.h->destroyImmediate(&w.sounds->gameObject());
    // Current() still has to return a valid reference once the object is gone; the old pointer is
    // compared here and not followed.
    EXPECT_NE(dynamic_cast<PlayerSound*>(&PlayerSounds::Current()), w.sounds) << "gone with its object";
}

/// The footsteps of the character standing on the ground.
struct StepWorld : MotorWorld {
    PlayerSound* sounds = nullptr;
    StepWorld() {
        h->addSystem(engine::Audio::open(engine::AudioOutput::Null));
        sounds = PlayerSound::Build(h.engine(), nullptr, rig.character);
        // Gives the motor a few frames to settle on the ground, which the footstep test asserts
        // before it starts to count.
        h.frames(5);
    }
    /// Steps heard over that much game time.
    int steps(double seconds) {
        int n = 0;
        const double end = h->time().time() + seconds;
        while (h->time().time() < end) {
            h.step();
            // Looking after each frame also stops the sound, so one long step sound is not counted
            // again on the next frame.
            n += int(heard(*sounds).count("sndStep"));
        }
        return n;
    }
};

// The counts follow from one timeline. Walking steps fall at about 0, 1 and 2 s, and the change to
// running comes at 2.05 s. The wait for the step at 3 s has already begun and runs out unchanged;
// from there steps come every half second, at 3.5 and 4 s.
TEST(PlayerSoundTest, footstepsFollowTheGaitFromTheNextStepAndStopWithTheCharacter) {
    StepWorld w;
    PlayerMoveSound& move = *w.sounds->move;
    ASSERT_TRUE(w.motor().isGrounded);
    EXPECT_EQ(w.steps(1.0), 0) << "standing still";
    w.hold(engine::Key::W, true);
    EXPECT_EQ(w.steps(0.05), 1) << "the first step at once";
    EXPECT_EQ(w.steps(2.0), 2) << "walking: one a second";
    move.SetIsWalk(false); // what the run toggle tells it
    EXPECT_EQ(w.steps(1.0), 1) << "the walking wait already begun runs out";
    EXPECT_EQ(w.steps(1.0), 2) << "then running: two a second";
    w.hold(engine::Key::W, false);
    // Lets the motor notice the released key; a step that starts in these frames is discarded on
    // the next line, so the count below begins from silence.
    w.h.frames(2);
    heard(*w.sounds);
    EXPECT_FALSE(move.isMove);
    EXPECT_EQ(w.steps(2.0), 0);

    move.SetOnWaterSwim(true);
    EXPECT_EQ(heard(*w.sounds), Names{}) << "on the ground the surface strokes stay silent";
    move.SetOnWaterSwim(false);
}

} // namespace
