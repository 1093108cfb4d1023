/*
 * Switches a skill altar on or off to match the player's skills and, on use, unlocks the skill and
 * announces it. Start, Load and CanUse compare with the skill state, while SetActive applies the
 * result to trigger colliders, spiral and component together. An OpenMap altar has no skill check,
 * so here ActivateButton is what turns it off.
 */
#include "player/AltarController.h"

#include "player/MyPlayer.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

#include <functional>

void AltarController::Start() {
    Load();
}

void AltarController::Load() {
    if (skill == SkillsEnum::OpenMap) return;
    SetActive(!MyPlayer::instance().skills.GetSkillActive(skill));
}

bool AltarController::CanUse() {
    if (!enabled()) return false;
    if (skill != SkillsEnum::OpenMap && MyPlayer::instance().skills.GetSkillActive(skill)) {
        SetActive(false);
        return false;
    }
    return true;
}

void AltarController::SetActive(bool value) {
    // A std::function, because the lambda must call itself for each child.
    const std::function<void(engine::GameObject&)> switchTriggers = [&](engine::GameObject& o) {
        for (engine::Collider* c : o.getComponents<engine::Collider>())
            if (c->isTrigger()) c->setEnabled(value);
        for (engine::Transform* child : o.transform().children())
            switchTriggers(child->gameObject());
    };
    switchTriggers(gameObject());
    if (engine::ParticleSystem* s = spiral.get()) {
        if (value)
            s->Play();
        else
            s->Stop();
    }
    setEnabled(value);
}

void AltarController::ActivateButton() {
    const char* key = "#MapPartOpen";
    if (skill != SkillsEnum::OpenMap) {
        // The stored skill is what makes a later Load() keep the altar off.
        MyPlayer::instance().skills.SetSkillActive(skill, true);
        key = "#NewSkillUnlock";
    }
    WorldEvents::SystemMsg(Localization::GetText(key), "");
    WorldEvents::NewSkill(skill);
    if (engine::ParticleSystem* s = spiral.get()) s->Stop();
    SetActive(false);
}
