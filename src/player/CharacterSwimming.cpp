// The water side of the character: finding the water above, swimming at the surface, diving,
// the swim effects and the underwater look.
#include "player/ThirdPersonCharacter.h"

#include "player/EquipmentController.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "player/UserControlPerson.h"

#include "core/MyDebug.h"
#include "core/MyGameManager.h"
#include "base/PlayerHud.h"

#include "environment/CameraClipLayer.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Brings an angle into [-180, 180). fmod keeps the sign of its input, hence the extra turn for
// negatives: 270 becomes 450, then 90, then -90, while -190 becomes -10, then 350, then 170.
float wrap180(float a) {
    a = std::fmod(a + 180.f, 360.f);
    if (a < 0) a += 360.f;
    return a - 180.f;
}

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

} // namespace

int ThirdPersonCharacter::qualityLevel() const {
    return MyGameManager::qualityLevel();
}

// Looks straight up from a point height * waterScale above the character's origin. A hit means
// that a water surface lies above that point, within m_waterCheckDistance, so a larger height asks
// whether the character is deeper. The hit is left in m_hit for the caller.
bool ThirdPersonCharacter::waterRay(float height) const {
    engine::PhysicsWorld* w = world();
    // With no water layer set there is nothing to look for, and the answer is dry.
    if (!w || _waterlayer == 0) return false;
    engine::QueryFilter f;
    f.layers = _waterlayer;
    // Water volumes may be triggers, which the ray must not pass through.
    f.triggers = engine::QueryTriggers::Collide;
    const engine::Ray ray{transform().position() + glm::vec3(0, height * waterScale, 0), {0, 1, 0}};
    return w->raycast(ray, m_waterCheckDistance, m_hit, f);
}

// Exactly one of the two colliders is meant to be on, so both are switched together.
void ThirdPersonCharacter::setWalkColliders(bool walking) {
    setActive(walkCollider, walking);
    setActive(swimCollider, !walking);
}

// Sorts the character into submerged, floating or ashore from two upward rays. Both hit:
// submerged. Only the surface ray hits: floating. Neither hits while swimming: a third ray
// confirms before the character goes back to walking.
void ThirdPersonCharacter::CheckWaterStatus(float dt) {
    // While the pause runs the state stays as it is; the rays are cast again only once the timer
    // has dropped below zero.
    if (toNextWaterCheck >= 0) {
        toNextWaterCheck -= dt;
        return;
    }
    const bool a = waterRay(waterRays.dive);
    // This ray has to come second: both write m_hit, and the water line below is read from the
    // surface ray's hit.
    const bool b = waterRay(waterRays.surface);
    PlayerHud& hud = PlayerHud::Current();
    if (b) {
        _waterLine = m_hit.gameObject ? m_hit.gameObject->transform().position().y : m_hit.point.y;
        if (a) {
            setWalkColliders(false);
            hud.UnderWaterSwimming();
            hud.ShowUnderwater();
            AddUnderwaterEffect();
            underWater = true;
            onWater = false;
            return;
        }
        // True only on the first check after a dive, because underWater is cleared further down;
        // the rise, the sound and the oxygen refill therefore happen once per surfacing.
        if (underWater) {
            // Coming up: rise to the floating depth and breathe.
            m_surfaceTweenFrom = transform().position().y;
            m_surfaceTweenTo = _waterLine - waterRays.floatDepth * waterScale;
            m_surfaceTweenLength = 1;
            m_surfaceTweenTime = 0;
            hud.OnWaterSwimming();
            hud.HideUnderwater();
            RemoveUnderwaterEffect();
            MyPlayer& p = MyPlayer::instance();
            p.AddOxygen(p.stats.GetStatValue(StatEnum::MAX_OXYGEN));
            PlayerSounds::Current().SwimDown();
        }
        setWalkColliders(false);
        underWater = false;
        onWater = true;
        return;
    }
    if ((underWater || onWater) && !a) {
        // The leave ray still finding water keeps the swimming state, which stops the character
        // flickering between swimming and walking at the water's edge.
        if (waterRay(waterRays.leave)) return;
        underWater = false;
        onWater = false;
        _waterLine = 0;
        // No new check for 1.5 seconds, so a character stepping ashore isn't put straight back
        // into swimming.
        toNextWaterCheck = 1.5f;
        hud.OnGroundEnter();
        RemoveUnderwaterEffect();
        setWalkColliders(true);
        setActive(WaterTrail, false);
        setActive(WaterSplash, false);
    }
}

void ThirdPersonCharacter::Swim(float dt) {
    // Swimming replaces gravity and the ordinary walking motion, so the forces left from walking
    // are zeroed here and again below.
    m_GravityMultiplier = 0;
    m_TurnAmount = 0;
    PlayerHud::Current().OnWaterEnter();
    _waterEffect = true;

    glm::vec3 swim{0};
    float v = 0;
    if (const engine::Input* in = engine().system<engine::Input>()) {
        const float vertical = in->getAxis("Vertical");
        const float horizontal = in->getAxis("Horizontal");
        if (m_Cam) swim = vertical * m_Cam->transform().forward() + horizontal * m_Cam->transform().right();
        v = std::clamp(in->getAxis("SwimmingVirtualAxis"), -1.f, 1.f);
    }
    // Taken before the vertical axis is added, so isMovig means steering by the stick or keys
    // only. The squared length is compared, so the threshold is a length of about 0.32.
    isMovig = glm::length2(swim) > 0.1f;
    swim += v * glm::vec3(0, 1, 0);
    // Eases the tilt towards -40 degrees for full up and +40 for full down. At dt 0.02 a tenth of
    // the gap closes per step, and the clamp keeps a long frame from overshooting.
    swimAngle += (v * -40.f - swimAngle) * std::clamp(dt * 5, 0.f, 1.f);

    characterMovementForce = glm::vec3(0);
    m_MoveDir = glm::vec3(0);
    const bool fancy = qualityLevel() >= 2;
    const bool moving = glm::length(swim) > 0.1f;
    MyPlayer& player = MyPlayer::instance();

    if (onWater) {
        if (v < 0) {
            // The water checks wait as long as the dive lasts; a check in between could still find
            // the character at the surface and undo it.
            toNextWaterCheck = 0.5f;
            m_surfaceTweenFrom = transform().position().y;
            m_surfaceTweenTo = m_surfaceTweenFrom - 3 * waterScale;
            m_surfaceTweenLength = 0.5f;
            m_surfaceTweenTime = 0;
            PlayerHud::Current().UnderWaterSwimming();
            player.AddOxygen(player.stats.GetStatValue(StatEnum::MAX_OXYGEN));
            PlayerSounds::Current().SwimDown();
            underWater = true;
            onWater = false;
            // Leaves before the movement and animator code, so this step only starts the dive.
            return;
        }
        // The camera's forward may point up or down; at the surface that part is dropped so that
        // looking down doesn't pull the swimmer under.
        swim.y = 0;
        swimAngle = 0;
        if (fancy) setActive(Bubbles, false);
        if (glm::length(swim) > 0.1f) {
            if (fancy) {
                setActive(WaterSplash, true);
                setActive(WaterTrail, true);
            }
            // _weaponDisabled makes this a one-time change per stretch of swimming, and remembers
            // that the weapons must come back when the character stops. In battle they stay in
            // hand.
            if (!inBattle && !_weaponDisabled) {
                EquipmentController::Current().ClearWeapons();
                _weaponDisabled = true;
            }
        } else {
            if (fancy) setActive(WaterSplash, false);
            if (_weaponDisabled) {
                EquipmentController::Current().ReEquipWeapons();
                _weaponDisabled = false;
            }
        }
        const float floor = _waterLine - waterRays.floatDepth * waterScale;
        // Only lifts: a character below the floating depth is set to it, one above is left alone.
        if (floor > transform().position().y) {
            glm::vec3 p = transform().position();
            p.y = floor;
            transform().setPosition(p);
        }
    } else if (underWater) {
        setActive(Bubbles, fancy);
        setActive(WaterSplash, false);
        if (moving) {
            if (!inBattle && !_weaponDisabled) {
                EquipmentController::Current().ClearWeapons();
                _weaponDisabled = true;
            }
        } else if (_weaponDisabled) {
            EquipmentController::Current().ReEquipWeapons();
            _weaponDisabled = false;
        }
    }

    // A fixed displacement per physics step, in the character's units.
    if (characterController) characterController->Move(swim * 0.5f * waterScale);
    // Turning follows the move, and uses the swim direction with the surface's y already removed.
    UpdateSwimmingRotation(swim, dt);
    m_ForwardAmount = glm::length(swim);
    isGrounded = true;
    UpdateAnimator(0, dt);
    PlayerSounds& s = PlayerSounds::Current();
    // The other state's sound is switched off first, so the surface and underwater loops don't
    // both stay on across a change.
    if (onWater) {
        s.SetInWaterSwim(false);
        s.SetOnWaterSwim(m_ForwardAmount > 0.1f);
    } else {
        s.SetOnWaterSwim(false);
        s.SetInWaterSwim(m_ForwardAmount > 0.1f);
    }
}

void ThirdPersonCharacter::UpdateSwimmingRotation(const glm::vec3& velocity, float dt) {
    const glm::vec3 e = transform().eulerAngles();
    // The angles are made signed before the pitch is clamped: a tilt of -10 read as 350 would
    // otherwise jump to the upper limit.
    float pitch = wrap180(e.x), yaw = wrap180(e.y);
    const float roll = wrap180(e.z);
    if (!underWater && !onWater) {
        transform().setEulerAngles({0, yaw, 0});
        return;
    }
    UserControlPerson* control = UserControlPerson::instance();
    // In first person the body takes the camera's heading at once; otherwise it turns gradually
    // towards the swim direction.
    if (control && control->isFirst && m_Cam) {
        yaw = m_Cam->transform().eulerAngles().y;
    } else if (isMovig) {
        glm::vec3 flat = transform().forward();
        flat.y = 0;
        glm::vec3 to = velocity;
        to.y = 0;
        // Looking or swimming straight up or down leaves no horizontal part, and normalizing a
        // zero vector would give NaN angles.
        if (glm::length2(flat) > 1e-9f && glm::length2(to) > 1e-9f) {
            flat = glm::normalize(flat);
            to = glm::normalize(to);
            // The signed angle from the facing to the wanted heading about the up axis. Three
            // times the gap is covered per second: 90 degrees at dt 0.02 turns 5.4.
            const float a = glm::degrees(
                std::atan2(glm::dot(glm::cross(flat, to), glm::vec3(0, 1, 0)), glm::dot(flat, to)));
            yaw += 3 * (a * dt);
        }
    }
    // The eased swimAngle is both the direction and the bound of the pitch. At dt 0.02 and -40 the
    // step is itself -40, so the easing sets the pace, and a swimAngle of 0 levels the body at
    // once.
    const float limit = std::abs(swimAngle);
    pitch = std::clamp(pitch + dt * 50 * swimAngle, -limit, limit);
    transform().setEulerAngles({pitch, yaw, roll});
}

void ThirdPersonCharacter::RemoveAllWaterEffect() {
    // Swim sets this flag, so the reset does its work once after swimming and costs nothing on
    // land.
    if (!_waterEffect) return;
    _waterEffect = false;
    if (!Bubbles) return;
    setActive(Bubbles, false);
    setActive(WaterSplash, false);
    setActive(WaterTrail, false);
    setWalkColliders(true);
    underWater = false;
    onWater = false;
    // Keeps the heading and drops the tilt left from swimming.
    const float yaw = transform().eulerAngles().y;
    transform().setEulerAngles({0, yaw, 0});
}

void ThirdPersonCharacter::AddUnderwaterEffect() {
    // CheckWaterStatus calls this on each submerged check. A second pass would save the underwater
    // fog as the default, and the real one would be lost.
    if (isFog) return;
    PlayerHud::Current().SetUnderwaterEffect(true);
    if (qualityLevel() >= 2)
        if (engine::Renderer* r = engine().system<engine::Renderer>()) {
            engine::RenderSettings& rs = r->settings();
            _defaultFog = rs.fog;
            _defaultFogColor = rs.fogColor;
            _defaultFogStartDistance = rs.fogStartDistance;
            _defaultFogEndDistance = rs.fogEndDistance;
            _fogSaved = true;
            rs.fog = true;
            rs.fogColor = {0, 0.4f, 0.5f, 0.2f};
            rs.fogStartDistance = 0;
            rs.fogEndDistance = 200; // a light haze, as a density of 0.005 would give
        }
    isFog = true;
    if (CameraClipLayer* clip = CameraClipLayer::Current()) clip->UnderwaterClipLayer();
}

void ThirdPersonCharacter::RemoveUnderwaterEffect() {
    if (!isFog) return;
    isFog = false;
    // Only what was saved is written back: a look applied at low quality never touched the fog.
    if (_fogSaved)
        if (engine::Renderer* r = engine().system<engine::Renderer>()) {
            engine::RenderSettings& rs = r->settings();
            rs.fog = _defaultFog;
            rs.fogColor = _defaultFogColor;
            rs.fogStartDistance = _defaultFogStartDistance;
            rs.fogEndDistance = _defaultFogEndDistance;
        }
    _fogSaved = false;
    if (CameraClipLayer* clip = CameraClipLayer::Current()) clip->DefaultClipLayer();
    PlayerHud::Current().SetUnderwaterEffect(false);
}

// Tests a single height and sets underWater from it, with no change to onWater, the colliders or
// the effects. Out of the water the oxygen is topped up by its maximum.
bool ThirdPersonCharacter::CheckUnderwater() {
    const bool hit = waterRay(waterRays.underwaterTest);
    if (!hit) {
        MyPlayer& p = MyPlayer::instance();
        p.AddOxygen(p.stats.GetStatValue(StatEnum::MAX_OXYGEN));
    }
    underWater = hit;
    return hit;
}

void ThirdPersonCharacter::OnWaterEnter() {
    if (underWater) return;
    underWater = true;
    MyDebug::Log("InWater = true");
}

void ThirdPersonCharacter::OnWaterExit() {
    underWater = false;
    MyDebug::Log("InWater = false");
}
