/*
 * Keeps its object under the main camera, moving it in steps instead of continuously.
 * camCurrentPos is where the camera is and camOldPos the anchor of the last move; step compares
 * them per axis, and reposition snaps the anchor to a grid and places the object. Start has to
 * find the camera, and for the sea the AtmosphereCreator, or LateUpdate stays idle. Horizontal
 * moves also refresh the grass patches, except for the sea.
 */
#include "environment/FollowCamera.h"

#include "environment/AtmosphereCreator.h"
#include "environment/HeightMapTerrainCreator.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <cmath>

namespace {

engine::Ref<FollowCamera>& first() {
    static engine::Ref<FollowCamera> instance;
    return instance;
}

glm::vec3 snapDown(glm::vec3 p, float step) {
    return step > 0 ? glm::floor(p / step) * step : p;
}

} // namespace

FollowCamera* FollowCamera::Instance() {
    return first().get();
}

void FollowCamera::Awake() {
    // The first one awake wins; a later one still runs but is not what Instance returns.
    if (!first()) first() = this;
}

void FollowCamera::OnDestroy() {
    if (first().get() == this) first() = nullptr;
}

void FollowCamera::Start() {
    transform().setPosition({0, verticalPos, 0});
    // Steps are given for an unscaled object: a step of 2 at scale 5 becomes 10.
    updateStepHorizontal *= transform().localScale().x;
    updateStepVertical *= transform().localScale().y;
    if (!MainCam) MainCam = engine::Camera::main();
    if (!MainCam) {
        engine::Log::error("There is no Main Camera in the scene!");
        return;
    }
    if (itIsOcean) {
        atmosphereCreator = AtmosphereCreator::Instance();
        if (!atmosphereCreator) {
            engine::Log::error("There is no AtmosphereCreator in the scene!");
            return;
        }
        verticalPos = atmosphereCreator->oceanHeight;
    }
    minStepPlane = {minStep / 2, 0, minStep / 2};
    camCurrentPos = camOldPos = snapDown(MainCam->transform().position(), minStep);
    if (!fixedVerticalPos) verticalPos = camCurrentPos.y;
    transform().setPosition({camCurrentPos.x, verticalPos, camCurrentPos.z});
    if (auto* creator = gameObject().getComponent<HeightMapTerrainCreator>()) {
        heightMapTerrainCreator = creator;
        creator->Init();
    }
    m_started = true;
    reposition();
    updateGrass();
}

void FollowCamera::reposition() {
    if (!fixedVerticalPos) verticalPos = camOldPos.y;
    const float s = updateStepHorizontal;
    // Rounding down keeps the cells equally wide across the origin: with s = 10, x = -3 goes to
    // -10 and x = 3 to 0.
    const glm::vec3 at = s > 0 ? glm::vec3(s * std::floor(camOldPos.x / s), verticalPos, s * std::floor(camOldPos.z / s))
                               : glm::vec3(camOldPos.x, verticalPos, camOldPos.z);
    transform().setPosition(at - minStepPlane);
}

void FollowCamera::updateGrass() {
    if (HeightMapTerrainCreator* c = heightMapTerrainCreator.get(); c && !itIsOcean)
        c->UpdateGrassPatchesVisibility();
}

void FollowCamera::step() {
    // Each axis has its own anchor: with a step of 10, the camera can drift 9.9 along x before the
    // object follows.
    if (std::abs(camCurrentPos.x - camOldPos.x) >= updateStepHorizontal) {
        camOldPos.x = camCurrentPos.x;
        reposition();
        updateGrass();
    }
    if (std::abs(camCurrentPos.y - camOldPos.y) >= updateStepVertical) {
        camOldPos.y = camCurrentPos.y;
        reposition();
    }
    if (std::abs(camCurrentPos.z - camOldPos.z) >= updateStepHorizontal) {
        camOldPos.z = camCurrentPos.z;
        reposition();
        updateGrass();
    }
}

void FollowCamera::LateUpdate() {
    if (!m_started || !MainCam) return;
    // Zero would leave the remainder below undefined, so it becomes every second frame.
    if (updateXframe <= 0) updateXframe = 2;
    if (itIsOcean && atmosphereCreator) {
        verticalPos = atmosphereCreator->oceanHeight;
        updateXframe = 2;
    }
    camCurrentPos = MainCam->transform().position();
    if (engine().time().frameCount() % updateXframe == 0) step();
}

void FollowCamera::ForcedUpdate() {
    if (!MainCam) return;
    // Putting the anchor on the camera bypasses the step thresholds and the frame interval.
    camCurrentPos = camOldPos = MainCam->transform().position();
    reposition();
    updateGrass();
    step();
}
