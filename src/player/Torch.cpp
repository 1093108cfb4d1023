/*
 * Drives a torch's flicker by advancing a looping timer each physics step, reading a brightness
 * from the key curve and writing the scaled glow colour to the material. Start must find the
 * renderer and flame first; either may stay empty, and its part is then skipped.
 */
#include "player/Torch.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

float Torch::Evaluate(const std::vector<Key>& curve, float time) {
    if (curve.empty()) return 1;
    if (time <= curve.front().time) return curve.front().value;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Key& a = curve[i - 1];
        const Key& b = curve[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // Keys (0, 1) and (1, 3) at time 0.25 give 1 + 2 * 0.25 = 1.5.
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return curve.back().value;
}

void Torch::Start() {
    point = gameObject().getComponent<engine::MeshRenderer>();
    if (engine::Transform* parent = transform().parent(); parent && parent->childCount() > 2)
        ps = &parent->child(2)->gameObject();
}

void Torch::FixedUpdate() {
    if (engine::GameObject* flame = ps.get(); flame && !flame->activeSelf()) flame->setActive(true);
    timer += engine().time().fixedDeltaTime();
    // Restarts from zero, dropping any overshoot past kCycle.
    if (timer >= kCycle) timer = 0;
    // The glow's own material copy is made once; later steps only change its value.
    if (engine::MeshRenderer* light = point.get()) {
        const float i = intensity();
        light->material()->setColor("_EmissionColor",
                                    {glowColour.r * i, glowColour.g * i, glowColour.b * i, 1});
    }
}
