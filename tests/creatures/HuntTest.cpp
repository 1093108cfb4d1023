#include "CreatureFixture.h"

#include "creatures/NPCCollection.h"
#include "economy/EssencesBonusManager.h"
#include "base/CreatureNames.h"
#include "base/PayoutSession.h"
#include "base/PlayerActionLog.h"
#include "base/ItemTemplate.h"
#include "player/PlayerCombatRig.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"

namespace {

using creaturetest::CreatureWorld;

/// The player's melee hit through the hub, as the action button delivers it; true on the kill.
bool hit(AnimalObject* a, float damage) {
    const bool alive = AnimalLedger::Instance().GetAnimal(a->uniqueId, a->typeId) != nullptr;
    MyPlayer::instance().AttackAnimals(a, damage, "", "");
    return alive && !AnimalLedger::Instance().isNotDespawned(a->uniqueId);
}

} // namespace

// A hunt from the first hit to the creature's return: it runs, it dies on the killing blow and
// lies until its body goes, its meat is in the bag, it stays away while its despawn record is
// due and comes back at full health at the first respawn check after its respawn time.
TEST(Hunt, hitBattleKillLootAndRespawn) {
    CreatureWorld w;
    const int id = 1017000001;
    AnimalObject* a = w.spawn("Litopterna", {0, 0, 0}, id);
    const NPCTemplate* t = ParseObjects::instance().npcs()->GetTemplateById(1017);
    w.harness.frames(10);
    w.putPlayer({3, 0, 0});
    w.noticed(a);
    NPCAnimalController* c = CreatureWorld::ai(a);
    const int meatBefore = MyPlayer::instance().items.GetItemCountByTemplateId("RawMeat");

    EXPECT_FALSE(hit(a, 30));
    EXPECT_TRUE(c->inBattle);
    EXPECT_TRUE(w.battle->inBattle());
    EXPECT_EQ(AnimalLedger::Instance().GetAnimal(id, 1017)->hp, 50);
    // Stunned for a moment, then it runs from the hunter.
    const glm::vec3 hitAt = a->transform().position();
    ASSERT_TRUE(w.harness.runScaledSeconds(4));
    EXPECT_GT(CreatureWorld::ground(a->transform().position(), hitAt), 3);

    EXPECT_FALSE(hit(a, 30));
    EXPECT_TRUE(hit(a, 30));
    EXPECT_EQ(c->state, AnimalState::DIE);
    EXPECT_TRUE(c->isDie);
    EXPECT_FALSE(hit(a, 30)) << "a dead creature takes no more hits";
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("RawMeat"), meatBefore + 2);

    // The body lies for its despawn delay, then goes.
    ASSERT_TRUE(w.harness.runScaledSeconds(float(t->properties.despawn_delay) - 1));
    EXPECT_TRUE(a->gameObject().activeSelf());
    ASSERT_TRUE(w.harness.runScaledSeconds(2));
    EXPECT_FALSE(a->gameObject().activeSelf());

    // Still away while the record waits; back at the first check after its time.
    MyPlayer::instance().statistic.time = t->properties.respawn_time - 10;
    ASSERT_TRUE(w.harness.runScaledSeconds(6));
    EXPECT_FALSE(a->gameObject().activeSelf());
    MyPlayer::instance().statistic.time = t->properties.respawn_time;
    ASSERT_TRUE(w.harness.runScaledSeconds(6));
    ASSERT_TRUE(a->gameObject().activeSelf());
    ASSERT_TRUE(w.harness.runScaledSeconds(1));
    EXPECT_FALSE(c->isDie);
    EXPECT_NE(c->state, AnimalState::DIE);
    EXPECT_EQ(AnimalLedger::Instance().GetAnimal(id, 1017)->hp, t->stats.max_hp);
}

// A kill during a bonus event pays the event's extras, a creature among them, and reports every
// good paid, extras too, as a get record from the creature: quests count what the player got.
TEST(Hunt, theKillsRecordsCoverTheBonusEventsExtras) {
    CreatureWorld w;
    struct Stable final : PayoutSession {
        std::vector<std::string> pets;
        bool AddPets(const std::vector<ShopTemplateActionsPet>& goods) override {
            for (const auto& g : goods) pets.push_back(g.name);
            return true;
        }
    } stable;
    struct Records final : PlayerActionLog {
        std::vector<PlayerAction> got;
        void AddAction(const PlayerAction& a) override {
            if (a.kind == PlayerAction::Kind::Get) got.push_back(a);
        }
    } log;
    Essences hunt;
    hunt.Name = "RawMeat";
    hunt.DateStart = engine::DateTime::fromParts(2026, 1, 1);
    hunt.DateEnd = engine::DateTime::fromParts(2026, 12, 1);
    hunt.Source.push_back({EssenceSourceEnum::dino, {{"Bone", 3, 1}, {"Stegosaurus", 1, 1}}});
    EssencesCollection events;
    events.Essences_ = {hunt};
    const EssencesBonusManager bonus(
        std::move(events), [] { return std::optional(engine::DateTime::fromParts(2026, 6, 1)); },
        [](const std::string& name) { return CreatureNames::Is(name); });
    EssencesBonusManager::SetInstance(&bonus);
    PayoutSession::Install(&stable);
    PlayerActionLog::Install(&log);

    AnimalObject* a = w.spawn("Litopterna", {0, 0, 0}, 1017000002);
    w.harness.frames(3);
    w.putPlayer({3, 0, 0});
    const int bones = MyPlayer::instance().items.GetItemCountByTemplateId("Bone");
    bool killed = false;
    for (int i = 0; i < 10 && !killed; ++i) killed = hit(a, 30);
    PlayerActionLog::Install(nullptr);
    PayoutSession::Install(nullptr);
    EssencesBonusManager::SetInstance(nullptr);
    ASSERT_TRUE(killed);

    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Bone"), bones + 6) << "3 per meat, 2 meat";
    EXPECT_EQ(stable.pets, std::vector<std::string>{"Stegosaurus"});
    auto got = [&](const std::string& what) -> const PlayerAction* {
        for (const PlayerAction& r : log.got)
            if (r.what == what) return &r;
        return nullptr;
    };
    for (const char* what : {"RawMeat", "Bone", "Stegosaurus"}) {
        const PlayerAction* r = got(what);
        ASSERT_NE(r, nullptr) << what;
        EXPECT_EQ(r->from, PlayerAction::From::Creature) << what;
        EXPECT_EQ(r->fromName, "Litopterna") << what;
    }
    EXPECT_EQ(got("Bone")->amount, 6);
    EXPECT_EQ(got("Stegosaurus")->whatKind, PlayerAction::What::Creature);
    EXPECT_EQ(got("Stegosaurus")->amount, 1);
}

// A killed creature whose cell loads later is hidden at once; a slot load shows the creatures
// killed in the old state and hides those killed in the new one.
TEST(Hunt, spawnControllerHidesWhatTheLedgerHasKilled) {
    CreatureWorld w;
    AnimalObject* a = w.spawn("Compsognathus", {0, 0, 0}, 11);
    AnimalObject* b = w.spawn("Compsognathus", {20, 0, 0}, 12);
    w.harness.frames(3);
    AnimalLedger::Instance().SetDespawed({ResourceDespawed(12, 9999, 0)});
    DespawnedObjects::Animals().HideDespawned();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    DespawnedObjects::Animals().ShowDespawned();
    EXPECT_TRUE(b->gameObject().activeSelf());
    // The cell unloads and loads again: the fresh copy of a killed id is hidden as it is listed.
    SpawnAnimalController::Instance()->RemoveObject(b);
    AnimalObject* again = w.spawn("Compsognathus", {40, 0, 0}, 12);
    EXPECT_FALSE(again->gameObject().activeSelf());
}

namespace {

struct HuntResult {
    bool killed = false;
    int swings = 0;
    float hpLeft = 0;
    bool swordHeld = false;
};

/// The player's running speed on the ground: the root motion of the running clip.
float runSpeed(CreatureWorld& w) {
    auto text = w.harness->assets().text("data/animators/Player");
    std::string error;
    auto controller = text ? engine::AnimatorController::parse(*text, error) : nullptr;
    EXPECT_TRUE(controller) << error;
    if (controller)
        for (const auto& state : controller->layers.at(0).states)
            for (const auto& clip : state.clips)
                if (clip.name == "Run") return clip.rootVelocity.z;
    ADD_FAILURE() << "no running clip";
    return 0;
}

/// A newcomer's hunt with what is in hand, played on the ground for at most `limit` seconds: the
/// player runs after the creature (at half speed in the stance that follows each swing), swings
/// at the attack rate whenever it is within the player's near zone, and the creature's bites land
/// on the hub.
HuntResult hunt(CreatureWorld& w, AnimalObject* a, double limit) {
    constexpr double kStep = 0.02;
    constexpr float kReach = PlayerCombatRig::kNearRadius;
    const float run = runSpeed(w);
    MyPlayer& p = MyPlayer::instance();
    const double swing = p.stats.GetStatValue(StatEnum::ATTACK_SPEED) / 1000.0;
    HuntResult r;
    double sinceSwing = swing;
    for (double t = 0; t < limit && !p.isDead; t += kStep) {
        glm::vec3 me = w.player->transform().position();
        const glm::vec3 prey = a->transform().position();
        const float d = CreatureWorld::ground(me, prey);
        if (d <= kReach && sinceSwing >= swing) {
            sinceSwing = 0;
            ++r.swings;
            p.PlayerAttackAnimals(a);
            if (!AnimalLedger::Instance().isNotDespawned(a->uniqueId)) {
                r.killed = true;
                break;
            }
        } else if (d > kReach * 0.5f) {
            const float speed = sinceSwing < swing ? run * 0.5f : run;
            glm::vec3 to = prey - me;
            to.y = 0;
            me += to / d * std::min(d, float(speed * kStep));
            w.putPlayer(me);
        }
        w.harness.step(kStep);
        sinceSwing += kStep;
    }
    r.hpLeft = p.stats.GetStatValue(StatEnum::HP);
    const PlayerItemsTemplate* hand = p.items.GetItemInMainArm();
    r.swordHeld = hand && hand->itemInfo && hand->itemInfo->itemName == "WoodSword";
    return r;
}

} // namespace

// The first hunt of a newcomer: each kind that lives about the start point falls to the first
// sword within a minute of running after it, while the player stands and the sword holds.
TEST(Hunt, aNewcomerWinsTheFirstHuntWithTheWoodSword) {
    for (const char* kind : {"Litopterna", "Compsognathus"}) {
        SCOPED_TRACE(kind);
        CreatureWorld w;
        CreatureBites::Install(nullptr); // the bites land on the player
        MyPlayer& p = MyPlayer::instance();
        const auto stacks = p.AddItem("WoodSword", 1, true);
        ASSERT_FALSE(stacks.empty());
        p.EquipItem(stacks.front(), true);
        AnimalObject* a = w.spawn(kind, {0, 0, 0}, 1000001);
        w.harness.frames(10);
        w.putPlayer({20, 0, 0});
        w.noticed(a);
        const HuntResult r = hunt(w, a, 60);
        EXPECT_TRUE(r.killed) << r.swings << " swings";
        EXPECT_GT(r.hpLeft, 0);
        EXPECT_TRUE(r.swordHeld) << "the sword outlasts the hunt";
    }
}
