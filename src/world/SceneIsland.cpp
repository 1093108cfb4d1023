/*
 * Stands in for the player's scene while an island is loaded: pose queries and teleports go
 * through the player reference, while the death pose, input blocking and water state go to the
 * character and control singletons. Awake installs the object as the current player scene and
 * OnDestroy withdraws it. Pose queries give neutral values when there is no player.
 */
#include "world/SceneIsland.h"

#include "world/IslandLinks.h"

#include "player/PanelPlayer.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "engine/objects/GameObject.h"

engine::Ref<SceneIsland> SceneIsland::s_instance;

void SceneIsland::Awake() {
    s_instance = this;
    PlayerScene::Install(this);
}

void SceneIsland::OnDestroy() {
    // Only the current holder withdraws. If a newer island has already taken over in its Awake,
    // clearing here would leave the hub without a scene.
    if (s_instance.get() != this) return;
    s_instance.reset();
    PlayerScene::Install(nullptr);
}

glm::vec3 SceneIsland::position() const {
    const engine::GameObject* p = player.get();
    return p ? p->transform().position() : glm::vec3(0);
}

glm::quat SceneIsland::rotation() const {
    const engine::GameObject* p = player.get();
    // glm takes w first, so the fallback is the identity rotation.
    return p ? p->transform().rotation() : glm::quat(1, 0, 0, 0);
}

PlayerScene::Pose SceneIsland::EnterPoint() const {
    if (IslandLinks* links = IslandLinks::Instance())
        if (engine::GameObject* enter = links->enterPoint.get())
            return {enter->transform().position(), enter->transform().rotation()};
    return {};
}

glm::vec3 SceneIsland::forward() const {
    const engine::GameObject* p = player.get();
    return p ? p->transform().forward() : glm::vec3(0, 0, 1);
}

void SceneIsland::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    engine::GameObject* p = player.get();
    if (!p) return;
    engine::Transform* t = &p->transform();
    t->setPosition(position);
    // A save that never held a rotation stores all zeros; that is no turn at all.
    const float length = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
    // With all zeros the character keeps the facing it had. Other lengths are scaled to one: w = 2
    // with x, y and z at 0 becomes w = 1.
    if (length > 1e-6f) t->setRotation(glm::normalize(rotation));
    // Arriving somewhere new starts from rest.
    if (ThirdPersonCharacter* c = p->getComponent<ThirdPersonCharacter>()) c->m_MoveDir = glm::vec3(0);
}

void SceneIsland::SetDeathPose(bool dead) {
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetDeathAnim(dead ? 1.f : 0.f);
}

void SceneIsland::BlockAndLook(const glm::vec3& point, float seconds) {
    if (UserControlPerson* u = UserControlPerson::instance()) u->BlockAndLook(point, seconds);
}

void SceneIsland::Block() {
    if (UserControlPerson* u = UserControlPerson::instance()) u->Block();
}

void SceneIsland::Unblock() {
    if (UserControlPerson* u = UserControlPerson::instance()) u->Unblock();
}

bool SceneIsland::InWater() const {
    const ThirdPersonCharacter* c = ThirdPersonCharacter::instance();
    return c && (c->underWater || c->onWater);
}

void SceneIsland::ApplyCustomization(const Customization& look) {
    PanelPlayer::SetPlayerSkinColorStatic(look.skinColor);
    PanelPlayer::SetPlayerHairColorStatic(look.hairColor);
}

void SceneIsland::ClearWaterFlags() {
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) {
        // InWater reads these two flags, so it answers false as soon as both are cleared.
        c->underWater = false;
        c->onWater = false;
        c->_waterLine = 0;
        c->RemoveUnderwaterEffect();
    }
}
