/*
 * Keeps one shared record of a device limit, filled when Instance() is first called.
 */
#include "environment/GraphicsInfo.h"

#include "engine/app/Engine.h"
#include "engine/render/Renderer.h"

GraphicsInfo& GraphicsInfo::Instance() {
    // The initialiser runs once, so later calls return this object without asking the device
    // again.
    static GraphicsInfo info = [] {
        GraphicsInfo made;
        if (engine::Engine* e = engine::Engine::current())
            if (engine::Renderer* r = e->system<engine::Renderer>()) made.Query(*r);
        return made;
    }();
    return info;
}

void GraphicsInfo::Query(engine::Renderer& renderer) {
    if (const auto units = renderer.backend().maxVertexTextureUnits())
        GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS = *units;
}
