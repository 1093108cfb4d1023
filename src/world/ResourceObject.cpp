/*
 * Gives a gatherable object its hit feedback, its look and its end. Hit plays an effect or names
 * the missing tool. DespawnObject switches the collider off and starts dissolve, a routine that
 * shrinks the object step by step, then destroys a dynamic one and deactivates any other.
 * SpawnObject and Show bring the object back through restoreLook, which relies on the scale stored
 * by Awake, unless CheckOnBuilding has it hidden.
 */
#include "world/ResourceObject.h"

#include "world/SpawnResourceController.h"

#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/Templates.h"

#include <algorithm>

namespace {

std::string weaponName(WeaponType t) {
    return std::string(enumName(t));
}

} // namespace

void ResourceObject::Awake() {
    // Must be taken before a dissolve shrinks the object, as both the dissolve and restoreLook
    // work from this value.
    m_scale = transform().localScale();
}

void ResourceObject::Hit(WeaponType needWeaponId) {
    if (needWeaponId == WeaponType::Hand || MyPlayer::instance().CanGatherTypeWithWeapon(needWeaponId)) {
        spawnFx(hitFx);
        if (needWeaponId == WeaponType::Axe || needWeaponId == WeaponType::Pick)
            if (ThirdPersonCameraController* cam = ThirdPersonCameraController::Instance())
                cam->Shake(0.15f, 0.5f);
        return;
    }
    const std::string type = weaponName(needWeaponId);
    std::string text = Localization::GetText("#UseRequiredItem");
    const std::string tool = Localization::GetText("#ItemType_" + type);
    // Only the first placeholder is filled; a text without one is shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, tool);
    WorldEvents::SystemMsg(text, "ItemType_" + type);
}

void ResourceObject::SpawnObject() {
    if (CheckOnBuilding()) {
        Hide();
        return;
    }
    UniqueObject::SpawnObject();
    restoreLook();
    SetCollider(true);
}

void ResourceObject::DespawnObject() {
    UniqueObject::DespawnObject();
    SetCollider(false);
    if (!gameObject().activeInHierarchy()) {
        // Nothing to watch dissolve: it goes at once.
        if (IsDynamic()) engine().destroy(&gameObject());
        return;
    }
    startRoutine(dissolve());
}

void ResourceObject::Show(bool /*editor*/) {
    if (CheckOnBuilding()) {
        Hide();
        return;
    }
    UniqueObject::Show(false);
    restoreLook();
}

void ResourceObject::restoreLook() {
    m_dissolving = false;
    SetStaticMaterials();
    transform().setLocalScale(m_scale);
}

void ResourceObject::SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& from,
                                  const std::vector<std::shared_ptr<engine::Material>>& to) {
    if (from.empty()) return;
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true)) {
        std::vector<std::shared_ptr<engine::Material>> mats = r->sharedMaterials();
        bool changed = false;
        for (auto& m : mats) {
            // The lists pair up by index: with from {a, b} and to {x}, a becomes x and b stays,
            // having no partner.
            auto it = std::find(from.begin(), from.end(), m);
            const std::size_t i = std::size_t(it - from.begin());
            if (it != from.end() && i < to.size()) {
                m = to[i];
                changed = true;
            }
        }
        if (changed) r->setSharedMaterials(std::move(mats));
    }
}

void ResourceObject::SetSliceAmount(float value) {
    for (const auto& m : dissolvingMat)
        if (m) m->setFloat("_SliceAmount", value);
}

void ResourceObject::spawnFx(const std::string& path) {
    if (path.empty()) return;
    // The optional anchor gives only the position; the 1.5 offset follows the object's own up
    // direction.
    const engine::Transform& at = destroyFXpos ? *destroyFXpos : transform();
    const glm::vec3 where = at.position() + transform().up() * 1.5f;
    if (engine::GameObject* fx = engine().templates().instantiate(path, nullptr)) {
        fx->transform().setPosition(where);
        fx->setActive(true);
    }
}

engine::Routine ResourceObject::dissolve() {
    m_dissolving = true;
    spawnFx(destroyFx);
    SetDissolvingMaterials();
    // Twenty steps of a tenth of a second: the object sinks into the ground and shrinks as the
    // dissolve slice runs over its materials.
    const int steps = int(kDissolveSeconds / kDissolveStep + 0.5f);
    for (int step = 0; step < steps; ++step) {
        // At step 10 of 20 slice and left are both 0.5, giving 0.65 of the width and half the
        // height. The last step ends at slice 0.95, short of 1.
        const float slice = float(step) / float(steps);
        SetSliceAmount(slice);
        const float left = 1.f - slice;
        transform().setLocalScale(
            {m_scale.x * (0.3f + 0.7f * left), m_scale.y * left, m_scale.z * (0.3f + 0.7f * left)});
        // No wait follows the last step, so twenty steps take nineteen waits.
        if (step + 1 < steps) co_await engine::waitSeconds(kDissolveStep);
    }
    m_dissolving = false;
    if (IsDynamic()) {
        // Taken off the controller's list before the destroy, while the pointer is still good.
        if (SpawnResourceController* c = SpawnResourceController::Instance()) c->RemoveObject(this);
        engine().destroy(&gameObject());
    } else {
        // A static object is kept, inactive, so that it can be spawned again.
        gameObject().setActive(false);
    }
}
