/*
 * Gives the camera on this object its per-layer cull distances once, at start. Layer names and
 * distances are paired by index, scaled by the quality level, gathered in a table by layer number
 * and then copied to the camera.
 */
#include "environment/CameraCulling.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <algorithm>

void CameraCulling::Start() {
    // Each quality level adds a quarter: level 0 gives 1, level 2 gives 1.5, so a distance of 200
    // becomes 300.
    qualityLevel = float(MyGameManager::qualityLevel()) * 0.25f + 1;
    const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    const std::size_t count = std::min(drawLayers.size(), drawDistances.size());
    if (count < drawLayers.size())
        engine::Log::warning("CameraCulling on {}: {} layers have no distance", gameObject().name(),
                             drawLayers.size() - count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = drawLayers[i];
        // Without a physics world every name resolves to -1 and is skipped with a warning.
        const int layer = physics ? physics->layers().nameToLayer(name) : -1;
        if (layer < 0 || layer >= int(distances.size())) {
            engine::Log::warning("CameraCulling on {}: no layer named {}", gameObject().name(), name);
            continue;
        }
        distances[std::size_t(layer)] = drawDistances[i] * qualityLevel;
        if (debugDistances) engine::Log::info("distances {} = {}", name, distances[std::size_t(layer)]);
    }
    // The whole table is copied, so layers not named here also take the value it holds for them.
    if (auto* camera = gameObject().getComponent<engine::Camera>())
        std::copy(distances.begin(), distances.end(), camera->layerCullDistances.begin());
}
