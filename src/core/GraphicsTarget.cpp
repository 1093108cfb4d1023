/*
 * Holds one program-wide pointer to the current graphics target and hands out a do-nothing object
 * while it is null, so callers use Current() without a check.
 */
#include "core/GraphicsTarget.h"

namespace {
struct NoGraphics final : GraphicsTarget {
    void setQualityLevel(int) override {}
    void setFogEndDistance(float) override {}
    void setGlobalFloat(std::string_view, float) override {}
    void setShadowDistance(float) override {}
    bool fogEnabled() const override { return false; }
    void setFogEnabled(bool) override {}
};
NoGraphics g_none;
GraphicsTarget* g_current = nullptr;
} // namespace

GraphicsTarget& GraphicsTarget::Current() {
    return g_current ? *g_current : g_none;
}

// The pointer is borrowed, so a target must be uninstalled before it is destroyed.
void GraphicsTarget::Install(GraphicsTarget* target) {
    g_current = target;
}
