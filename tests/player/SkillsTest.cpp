/*
 * Checks how skills are unlocked at altars, shown on the character and cast as a fireball. Each
 * test builds a fresh CombatWorld, prepares the hub's skill flags, then drives an altar, the event
 * bus or the skill caster and reads what changed. The skill flags are the shared state: altars,
 * charge effects and casting all depend on them, so a test sets them before the step it wants to
 * observe. Time moves only when a test steps the world or lets seconds pass, which is how the cool
 * down and the fireball's lifetime are measured.
 */
#include "CombatFixture.h"

#include "player/AltarController.h"
#include "player/Fireboll.h"
#include "player/PlayerSkillsEnable.h"
#include "player/SkillCaster.h"

#include "core/Localization.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

// Records skill events and toasts in the order they arrive. It hears only what is sent during its
// lifetime, so it has to be built before the action under test.
struct SkillMessages {
    std::vector<SkillsEnum> unlocked, used;
    std::vector<std::string> toasts;
    SkillMessages() {
        Events::instance().AddListener<EventNewSkill>(this, &SkillMessages::onNew);
        Events::instance().AddListener<EventUseSkill>(this, &SkillMessages::onUse);
        Events::instance().AddListener<EventSystemMsg>(this, &SkillMessages::onToast);
    }
    ~SkillMessages() {
        Events::instance().RemoveListener<EventNewSkill>(this, &SkillMessages::onNew);
        Events::instance().RemoveListener<EventUseSkill>(this, &SkillMessages::onUse);
        Events::instance().RemoveListener<EventSystemMsg>(this, &SkillMessages::onToast);
    }
    // The listeners are registered under this object's address. A copy would not be registered
    // itself, yet its destructor would still try to remove listeners.
    SkillMessages(const SkillMessages&) = delete;
    SkillMessages& operator=(const SkillMessages&) = delete;
    void onNew(const EventNewSkill& e) { unlocked.push_back(e.skill); }
    void onUse(const EventUseSkill& e) { used.push_back(e.skill); }
    void onToast(const EventSystemMsg& e) { toasts.push_back(e.msg); }
};

/// An altar with its reach (a trigger of its own and one on a child), a solid pedestal and its
/// spiral.
struct Altar {
    // These pointers are borrowed: the objects and components are created through the engine, and
    // this struct deletes none of them.
    AltarController* controller = nullptr;
    engine::Collider *reach = nullptr, *childReach = nullptr, *pedestal = nullptr;
    engine::ParticleSystem* spiral = nullptr;

    // The controller is added last, when both triggers and the pedestal are already in place, and
    // gets its skill and spiral only after that. The tests therefore step the world once before
    // they read the altar's state.
    Altar(engine::Engine& e, SkillsEnum skill) {
        engine::GameObject* o = e.createObject("Altar");
        o->setTag("InteractObject");
        o->transform().setPosition({20, 0, 20});
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setTrigger(true);
        reach = box;
        auto* solid = o->addComponent<engine::BoxCollider>();
        solid->setSize({1, 1, 1});
        pedestal = solid;
        engine::GameObject* top = e.createObject("Top", &o->transform());
        auto* ring = top->addComponent<engine::SphereCollider>();
        ring->setTrigger(true);
        childReach = ring;
        spiral = top->addComponent<engine::ParticleSystem>();
        // With automatic play off, a playing spiral can only be the controller's doing.
        spiral->playOnAwake = false;
        controller = o->addComponent<AltarController>();
        controller->skill = skill;
        controller->spiral = spiral;
    }
    // on() and off() are not opposites. If the controller is enabled but the child trigger is not,
    // both return false, so a half-switched altar passes neither check.
    bool on() const {
        return controller->enabled() && reach->enabled() && childReach->enabled() && spiral->isPlaying();
    }
    bool off() const {
        return !controller->enabled() && !reach->enabled() && !childReach->enabled() && !spiral->isPlaying();
    }
};

TEST(SkillsTest, AnAltarIsOnExactlyWhileItsSkillIsLocked) {
    struct Case {
        SkillsEnum skill;
        bool alreadyActive;
        bool on;
    };
    const Case cases[] = {{SkillsEnum::Heal, true, false},
                          {SkillsEnum::Heal, false, true},
                          {SkillsEnum::Fireboll, true, false},
                          {SkillsEnum::Speed, false, true}};
    for (const Case& c : cases) {
        CombatWorld w;
        // The flag is set before the altar exists, so its very first step already sees whether the
        // skill is owned.
        w.hub().skills.SetSkillActive(c.skill, c.alreadyActive);
        Altar altar(w.h.engine(), c.skill);
        w.h.step();
        EXPECT_EQ(altar.on(), c.on) << int(c.skill) << c.alreadyActive;
        EXPECT_EQ(altar.off(), !c.on) << int(c.skill) << c.alreadyActive;
        EXPECT_TRUE(altar.pedestal->enabled()) << "solid parts stay";
    }
}

TEST(SkillsTest, UsingAnAltarUnlocksItsSkillOnceAndAMapAltarOnlyTellsOfTheMap) {
    struct Case {
        SkillsEnum skill;
        const char* key;
        // Whether a second altar for the same skill is on after the first one was used.
        bool onAfterReload;
    };
    const Case cases[] = {{SkillsEnum::Speed, "#NewSkillUnlock", false},
                          {SkillsEnum::Fireboll, "#NewSkillUnlock", false},
                          {SkillsEnum::OpenMap, "#MapPartOpen", true}};
    for (const Case& c : cases) {
        CombatWorld w;
        SkillMessages bus;
        Altar altar(w.h.engine(), c.skill);
        w.h.step();
        ASSERT_TRUE(altar.controller->CanUse());
        altar.controller->ActivateButton();
        EXPECT_EQ(bus.toasts, std::vector<std::string>{Localization::GetText(c.key)});
        EXPECT_EQ(bus.unlocked, std::vector<SkillsEnum>{c.skill});
        EXPECT_TRUE(altar.off());
        EXPECT_FALSE(altar.controller->CanUse()) << "used once";
        // The map altar announces OpenMap like a new skill, but the hub's value stays 0. Nothing
        // is stored that could keep the next map altar off.
        EXPECT_EQ(w.hub().skills.GetSkillActive(), c.skill == SkillsEnum::OpenMap ? 0 : 1);
        // The island loads again: a map altar is back as placed, a skill altar stays off.
        Altar again(w.h.engine(), c.skill);
        w.h.step();
        EXPECT_EQ(again.on(), c.onAfterReload) << int(c.skill);
    }
}

TEST(SkillsTest, AnAltarWhoseSkillALoadedGameHasSwitchesOffWhenTheButtonLooksAtIt) {
    CombatWorld w;
    Altar altar(w.h.engine(), SkillsEnum::Heal);
    w.h.step();
    ASSERT_TRUE(altar.on());
    w.hub().skills.SetSkillActive(SkillsEnum::Heal, true); // a slot with the skill was loaded
    // No step runs after the flag changes, so CanUse() itself has to switch the altar off. Calling
    // off() first would still find it on.
    EXPECT_FALSE(altar.controller->CanUse());
    EXPECT_TRUE(altar.off());
}

TEST(SkillsTest, TheCharacterChargesOnAnUnlockedSkillAndBurstsOnAUsedOne) {
    CombatWorld w;
    auto* effects = w.rig.player->getComponent<PlayerSkillsEnable>();
    ASSERT_NE(effects, nullptr);
    // Takes one flag per particle system, in list order, so a wrong index shows up as well as a
    // missing effect.
    auto playing = [](const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
        std::vector<bool> out;
        for (const auto& p : list)
            out.push_back(p->isPlaying());
        return out;
    };
    // The expected values below place Heal at index 1 and Speed at index 2. OpenMap has no place
    // in either list.
    const std::vector<bool> none{false, false, false};
    WorldEvents::NewSkill(SkillsEnum::OpenMap);
    WorldEvents::NewSkill(SkillsEnum::Heal); // not active: no charge
    WorldEvents::UseSkill(SkillsEnum::OpenMap);
    EXPECT_EQ(playing(effects->charge), none);
    EXPECT_EQ(playing(effects->particles), none);
    w.hub().skills.SetSkillActive(SkillsEnum::Heal, true);
    WorldEvents::NewSkill(SkillsEnum::Heal);
    // Speed was never made active, yet its burst plays: the use event is not checked against the
    // skill flags, unlike the charge.
    WorldEvents::UseSkill(SkillsEnum::Speed);
    EXPECT_EQ(playing(effects->charge), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(playing(effects->particles), (std::vector<bool>{false, false, true}));
}

TEST(SkillsTest, TheFireballIsCastOnlyOnceUnlockedAndAgainOnlyAfterItsCoolDown) {
    CombatWorld w;
    SkillMessages bus;
    SkillCaster& caster = *w.combat.skills;
    EXPECT_FALSE(caster.CastFireboll()) << "locked";
    w.hub().skills.SetSkillActive(SkillsEnum::Fireboll, true);
    EXPECT_TRUE(caster.CastFireboll());
    EXPECT_EQ(bus.used, std::vector<SkillsEnum>{SkillsEnum::Fireboll});
    EXPECT_FALSE(caster.CastFireboll()) << "one in flight, and cooling down";
    // Twelve seconds is longer than a fireball's ten-second life, so from here only the cool down
    // can refuse the cast.
    w.seconds(12);
    EXPECT_FALSE(caster.CastFireboll()) << "cooling down";
    // 12 + 8.5 makes 20.5 seconds since the first cast, which puts the end of the cool down
    // somewhere between 12 and 20.5 seconds.
    w.seconds(8.5);
    EXPECT_TRUE(caster.CastFireboll());
}

TEST(SkillsTest, AFireballBurnsACreatureBurstsOnARockAndGoesOutAfterTenSeconds) {
    enum class Ahead { Creature, Rock, Nothing };
    struct Case {
        Ahead ahead;
        std::size_t hits;
        bool burst;
    };
    const Case cases[] = {{Ahead::Creature, 1, true}, {Ahead::Rock, 0, true}, {Ahead::Nothing, 0, false}};
    for (const Case& c : cases) {
        CombatWorld w;
        w.hub().skills.SetSkillActive(SkillsEnum::Fireboll, true);
        if (c.ahead == Ahead::Creature) w.creature({0, 0.5f, 30});
        if (c.ahead == Ahead::Rock) w.box("Rock", {0, 1.4f, 30}, {4, 4, 1});
        // The pointer stays usable after the fireball goes out, because the object is switched off
        // and not destroyed.
        Fireboll* ball = w.combat.skills->fireboll.get();
        ASSERT_TRUE(w.combat.skills->CastFireboll());
        w.seconds(9.9);
        // A fireball that met something is already off at 9.9 seconds, while one with a free path
        // still flies. The next 0.2 seconds carry it past ten.
        EXPECT_EQ(ball->gameObject().activeSelf(), c.ahead == Ahead::Nothing);
        w.seconds(0.2);
        EXPECT_FALSE(ball->gameObject().activeSelf());
        ASSERT_EQ(w.ledger.hits.size(), c.hits);
        // The rock bursts the fireball but leaves the ledger empty, so there is no first hit to
        // read in that case.
        if (c.hits) {
            EXPECT_EQ(w.ledger.hits[0].damage, 100) << "the skill's power";
        }
        // The burst is moved to where the fireball met something.
        EXPECT_EQ(ball->Explosion->transform().position().z > 20, c.burst);
    }
}

} // namespace
