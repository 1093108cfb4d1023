/*
 * Switches a fire's flame objects on and off and, while lit, scales its glow object along a
 * looping curve on the fixed time step.
 */
#include "world/FireObject.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

#include <algorithm>
#include <cmath>

void FireObject::Start() {
    if (!isEnable) SetArrayActive(false);
}

void FireObject::SetFireActive(bool value) {
    isEnable = value;
    SetArrayActive(value);
    if (engine::GameObject* g = point.get()) g->setActive(value);
}

void FireObject::SetArrayActive(bool value) {
    for (auto& f : fires)
        if (engine::GameObject* o = f.get()) o->setActive(value);
}

float FireObject::Evaluate(float t) const {
    // Nine keys make eight spans: t = 0.3 gives x = 2.4, which is 0.4 of the way from key 2 (0.85)
    // to key 3 (0.95), so 0.89.
    const float x = std::clamp(t, 0.f, 1.f) * float(ac.size() - 1);
    // The cap keeps i + 1 inside the array when t is 1.
    const std::size_t i = std::min(static_cast<std::size_t>(x), ac.size() - 2);
    const float f = x - float(i);
    return ac[i] + (ac[i + 1] - ac[i]) * f;
}

void FireObject::FixedUpdate() {
    if (!isEnable) return;
    timer += engine().time().fixedDeltaTime();
    if (timer >= 1) timer = 0;
    level = Evaluate(timer) * float(intensity);
    // A level of 2 gives pointScale itself; 1.4 gives 0.85 of it.
    if (engine::GameObject* g = point.get())
        g->transform().setLocalScale(pointScale * (0.5f + 0.25f * level));
}
