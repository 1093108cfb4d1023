/*
 * Collects the renderers and lights below the object once, inactive ones included, and copies the
 * lights' values into the property blocks. Start calls Fill; Update calls it again only when a
 * light that was alive has gone. The first four lights in the order found are used, and a light
 * that moves or changes colour shows it only at the next Fill.
 */
#include "environment/InstancedLight.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

void InstancedLight::Start() {
    for (int j = 0; j < kMaxLights; ++j) {
        m_posNames[std::size_t(j)] = nearLightPos + std::to_string(j);
        m_colNames[std::size_t(j)] = nearLightCol + std::to_string(j);
    }
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        renderers.emplace_back(r);
    for (engine::Light* l : gameObject().getComponentsInChildren<engine::Light>(true))
        lights.emplace_back(l);
    Fill();
    const int fed = std::min(int(lights.size()), kMaxLights);
    for (int j = 0; j < fed; ++j)
        lightIsAlive[std::size_t(j)] = true;
}

void InstancedLight::Fill() {
    if (lights.empty()) return;
    const int fed = std::min(int(lights.size()), kMaxLights);
    for (const engine::Ref<engine::MeshRenderer>& ref : renderers) {
        engine::MeshRenderer* r = ref.get();
        if (!r) continue;
        props = r->propertyBlock();
        for (int j = 0; j < fed; ++j) {
            // An empty ref still writes its slot: zeros replace the old values, which would
            // otherwise stay in the block.
            const engine::Light* light = lights[std::size_t(j)].get();
            props.setVector(m_posNames[std::size_t(j)],
                            light ? glm::vec4(light->transform().position(), 0) : glm::vec4(0));
            props.setColor(m_colNames[std::size_t(j)],
                           light ? light->color * light->intensity : glm::vec4(0));
        }
        r->setPropertyBlock(props);
    }
}

void InstancedLight::Update() {
    // Guards the modulo below against a zero divisor.
    if (updateXframe <= 0) updateXframe = 1;
    if (engine().time().frameCount() % updateXframe != 0) return;
    const int fed = std::min(int(lights.size()), kMaxLights);
    for (int j = 0; j < fed; ++j)
        if (!lights[std::size_t(j)] && lightIsAlive[std::size_t(j)]) {
            Fill();
            // Cleared so that one loss causes one refill, not one at every later check.
            lightIsAlive[std::size_t(j)] = false;
        }
}
