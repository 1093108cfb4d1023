/*
 * Each frame either sets a rocking angle straight from the clock or adds a small turn to the
 * current rotation.
 */
#include "environment/RotateOverTime.h"

#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

float RotateOverTime::PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float r = std::fmod(std::fabs(t), 2 * length);
    // With length 30, t = 40 is past the peak and gives 60 - 40 = 20.
    return r <= length ? r : 2 * length - r;
}

void RotateOverTime::Update() {
    const engine::Time& time = engine().time();
    if (rotationType == RotationTypeEnum::PingPong) {
        // Worked out from total time, so no error builds up; useUnscaledTime plays no part in this
        // mode.
        transform().setLocalEulerAngles({0, 0, -PingPong(float(time.time()) * speed, angleZ)});
        return;
    }
    const float dt = useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    engine::Transform& t = transform();
    // The step is multiplied on the right, which makes it a turn about the object's own axes.
    t.setLocalRotation(t.localRotation() * glm::quat(glm::radians(glm::vec3(angleX, angleY, angleZ) * dt)));
}
