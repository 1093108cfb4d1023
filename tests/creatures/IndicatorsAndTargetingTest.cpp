#include "creatures/AnimalsAutoTarget.h"
#include "creatures/PanelAnimalIndicators.h"

#include "base/AnimalsManager.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// The zone keeps its candidates in the order they came in; the nearest wins, and of two at the
// same distance the one that came first. What is gone or hidden leaves the list.
TEST(CreatureTargeting, TheNearestCandidateWinsAndATieGoesToTheFirstIn) {
    engine::testing::Harness h;
    engine::GameObject* zone = h->createObject("Zone");
    auto* target = zone->addComponent<AnimalsAutoTarget>();
    target->Targets = {"Player", "PlayerPet"};
    auto candidate = [&](const char* name, const char* tag, glm::vec3 at) {
        engine::GameObject* o = h->createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        return o;
    };
    engine::GameObject* east = candidate("East", "PlayerPet", {5, 0, 0});
    engine::GameObject* north = candidate("North", "Player", {0, 0, 5});
    engine::GameObject* hidden = candidate("Hidden", "Player", {1, 0, 0});
    engine::GameObject* stone = candidate("Stone", "Untagged", {0.5f, 0, 0});
    engine::GameObject* tree = candidate("Tree", "Tree", {0.5f, 0, 0});
    for (engine::GameObject* o : {east, north, hidden, stone, tree, east})
        target->Enter(*o);
    ASSERT_EQ(target->Resources.size(), 3u) << "untagged and other tags ignored, no duplicates";
    hidden->setActive(false);

    EXPECT_EQ(target->GetTaret(-1), east) << "a tie goes to the first in";
    EXPECT_EQ(target->Resources.size(), 2u) << "the hidden one left the list";
    north->transform().setPosition({0, 0, 4.9f});
    EXPECT_EQ(target->GetTaret(-1), north);
    target->Exit(*north);
    EXPECT_EQ(target->GetTaret(-1), east);
    target->Remove(east);
    EXPECT_EQ(target->GetTaret(-1), nullptr);
}

// What the panel over a wild creature shows at a distance: a hurt creature its bar up to 350
// units, a creature at full health only within 70 units or while it chases or attacks.
TEST(CreatureIndicators, TheBarShowsByDistanceHurtAndFight) {
    engine::testing::Harness h;
    engine::GameObject* o = h->createObject("Indicators");
    auto* panel = o->addComponent<PanelAnimalIndicators>();
    AttackAnimal full{100, 1, "Lion", 100, {}}, hurt{60, 2, "Lion", 100, {}};
    const struct {
        float distance;
        AnimalState state;
        AttackAnimal* record;
        AnimalIndicatorState shown;
    } cases[] = {
        {69, AnimalState::WALK, &full, AnimalIndicatorState::Hp},
        {71, AnimalState::WALK, &full, AnimalIndicatorState::None},
        {200, AnimalState::CHASE_TO_TARGET, &full, AnimalIndicatorState::Hp},
        {500, AnimalState::ATTACK_TARGET, &full, AnimalIndicatorState::Hp},
        {349, AnimalState::WALK, &hurt, AnimalIndicatorState::Hp},
        {351, AnimalState::WALK, &hurt, AnimalIndicatorState::None},
        {60, AnimalState::IDLE, nullptr, AnimalIndicatorState::Hp},
        {100, AnimalState::IDLE, nullptr, AnimalIndicatorState::None},
    };
    for (const auto& c : cases) {
        panel->_hpUpdateing = false;
        panel->fill = c.record ? float(c.record->hp) / 100.f : 0.5f; // no bar tween in between
        panel->SetIndicatorState(c.distance, c.state, NPCAIEnum::AGGRESSIVE, c.record, 100);
        EXPECT_EQ(panel->_indicatorState, c.shown) << c.distance << " " << int(c.state);
    }
}

// Smallest and lowest within 40 units, largest and highest from 390; the kind and behaviour
// icons follow the creature; an emptied bar hides the panel for good.
TEST(CreatureIndicators, SizeHeightIconsAndTheEmptiedBar) {
    engine::testing::Harness h;
    engine::GameObject* o = h->createObject("Indicators");
    auto* panel = o->addComponent<PanelAnimalIndicators>();
    AttackAnimal lion{100, 1, "Lion", 100, {}};
    panel->SetIndicatorState(30, AnimalState::WALK, NPCAIEnum::RUNAWAY, &lion, 100);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0);
    EXPECT_EQ(panel->ModeImage, AnimalIndicatorIcon::ModeRunAway);
    EXPECT_EQ(panel->StateImage, AnimalIndicatorIcon::StateRunAway);
    panel->SetIndicatorState(215, AnimalState::ATTACK_TARGET, NPCAIEnum::GUARD, &lion, 100);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 10);
    EXPECT_EQ(panel->ModeImage, AnimalIndicatorIcon::ModeGuard);
    EXPECT_EQ(panel->StateImage, AnimalIndicatorIcon::StateAttack);
    panel->SetIndicatorState(1000, AnimalState::STUN, NPCAIEnum::SHY, &lion, 100);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 4);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 20);
    EXPECT_EQ(panel->StateImage, AnimalIndicatorIcon::StateAttack) << "a stun keeps the icon";

    lion.hp = 0;
    panel->SetIndicatorState(50, AnimalState::DIE, NPCAIEnum::SHY, &lion, 100);
    h.frames(60); // the bar's tween
    EXPECT_TRUE(panel->_isDead);
    panel->SetIndicatorState(50, AnimalState::IDLE, NPCAIEnum::SHY, &lion, 100);
    EXPECT_FALSE(o->activeSelf()) << "the panel hides and stays hidden";
}

} // namespace
