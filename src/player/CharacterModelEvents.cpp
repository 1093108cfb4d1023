#include "player/CharacterModelEvents.h"

#include "player/EquipmentManager.h"
#include "player/ThirdPersonCharacter.h"

#include "hud/PlayerHud.h"

void CharacterModelEvents::OnAnimationEvent(const engine::AnimationEvent& event) {
    const std::string& name = event.functionName();
    if (equipment) {
        if (name == "SwitchWeaponEvent") return equipment->SwitchWeaponEvent();
        if (name == "SwitchWeaponEnd") return equipment->SwitchWeaponEnd();
    }
    if (!character) return;
    if (name == "OnAttackStart") {
        character->isAttack = true;
        PlayerHud::Current().ActionStart();
    } else if (name == "PlayerActionStart") {
        PlayerHud::Current().ActionStart();
    } else if (name == "PlayerActionActionEvent") {
        character->SetAttackAnimFalse();
        PlayerHud::Current().ActionEvent();
    } else if (name == "OnAttackEnd") {
        character->isAttack = false;
        character->ActionButtonClickFalse();
    } else if (name == "OnPatEnd") {
        character->OnPatEnd();
    }
}

void CharacterModelEvents::OnAnimatorMove() {
    if (character) character->OnAnimatorMove();
}
