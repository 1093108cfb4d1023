/*
 * A repeating timer reads the character's state and hands it to Tick, which settles hunger first,
 * then regeneration, then oxygen. The rates are amounts per tick, so they are per second only as
 * long as WAIT_TIME stays at one.
 */
#include "player/StatsCounter.h"

#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCharacter.h"

#include "base/PlayerHud.h"

namespace {
// The energy quest tutorial's step from which food drains at the moving and standing rates.
constexpr int kEnergyClaimReward = 4;
} // namespace

void StatsCounter::Start() {
    invokeRepeating([this] { tickNow(); }, WAIT_TIME, WAIT_TIME);
}

void StatsCounter::tickNow() const {
    const ThirdPersonCharacter* c = ThirdPersonCharacter::instance();
    // Without a character both flags are false, which counts as standing out of the water.
    Tick(c && c->isMovig, c && c->underWater);
}

void StatsCounter::Tick(bool moving, bool underWater) const {
    MyPlayer& p = MyPlayer::instance();
    if (p.inMenu() || !p.tutorial.tutorialQuest || p.isDead) return;

    const float food = p.stats.GetStatValue(StatEnum::FOOD);
    if (food <= 0) {
        p.AddHP(HungryPerSec, PlayerDeathReason::Starving);
        // The HP loss just above may have been fatal, and the dead make no hunger sound.
        if (!p.isDead) PlayerSounds::Current().Hunger();
    } else if (p.tutorial.EnergyQuestTutorialStep < kEnergyClaimReward) {
        // Before the energy quest pays out, hunger never takes the player below a quarter.
        const float max = p.stats.GetStatValue(StatEnum::MAX_FOOD);
        if (max > 0 && food / max > 0.25f) p.AddFood(FoodPerSec);
    } else {
        // With the default rate this is -0.165 a tick standing and -0.495 moving.
        p.AddFood(FoodPerSec * 0.5f * (moving ? 3.f : 1.f));
    }

    const float regen = p.stats.GetStatValue(StatEnum::REGEN);
    if (regen > 0) p.AddHP(regen, PlayerDeathReason::no);

    if (!underWater) return;
    // The tick that uses up the last oxygen does no harm yet; drowning starts with the next.
    if (p.stats.GetStatValue(StatEnum::OXYGEN) > 0) {
        p.AddOxygen(OxygenPerSec);
    } else {
        PlayerHud::Current().PulseUnderwater();
        p.AddHP(OxygenHungryPerSec, PlayerDeathReason::Water);
        if (!p.isDead) PlayerSounds::Current().Damage(OxygenHungryPerSec);
    }
}
