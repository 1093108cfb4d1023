/*
 * Forwards each graphics setting to whatever renderer the current engine holds at the moment of
 * the call, through one shared lookup that yields null without an engine or renderer. No value is
 * kept here, so one set while there is no renderer is dropped and not replayed later.
 */
#include "environment/RendererGraphicsTarget.h"

#include "engine/app/Engine.h"
#include "engine/render/Renderer.h"

namespace {

engine::Renderer* renderer() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->system<engine::Renderer>() : nullptr;
}

} // namespace

void RendererGraphicsTarget::setQualityLevel(int level) {
    if (engine::Renderer* r = renderer()) r->quality().setLevel(level);
}

void RendererGraphicsTarget::setFogEndDistance(float distance) {
    if (engine::Renderer* r = renderer()) r->settings().fogEndDistance = distance;
}

void RendererGraphicsTarget::setGlobalFloat(std::string_view name, float value) {
    if (engine::Renderer* r = renderer()) r->globals().setFloat(name, value);
}

void RendererGraphicsTarget::setShadowDistance(float distance) {
    if (engine::Renderer* r = renderer()) r->quality().setShadowDistance(distance);
}

bool RendererGraphicsTarget::fogEnabled() const {
    engine::Renderer* r = renderer();
    return r && r->settings().fog;
}

void RendererGraphicsTarget::setFogEnabled(bool enabled) {
    if (engine::Renderer* r = renderer()) r->settings().fog = enabled;
}

void RendererGraphicsTarget::InstallForRun() {
    // Built on the first call and alive until the process exits, so the installed pointer stays
    // valid when engines come and go.
    static RendererGraphicsTarget target;
    GraphicsTarget::Install(&target);
}
