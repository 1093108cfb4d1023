#pragma once

#include "core/GraphicsTarget.h"

/// The settings' graphics target drawn by the running engine's renderer: the quality level and
/// the shadow distance go to its quality settings, the fog to its scene settings, global values
/// to every shader. Looks the renderer up on each call, so it outlives any one engine; without a
/// renderer each call does nothing.
class RendererGraphicsTarget final : public GraphicsTarget {
public:
    void setQualityLevel(int level) override;
    void setFogEndDistance(float distance) override;
    void setGlobalFloat(std::string_view name, float value) override;
    void setShadowDistance(float distance) override;
    bool fogEnabled() const override;
    void setFogEnabled(bool enabled) override;

    /// Installs the process's one target as the settings' graphics target.
    static void InstallForRun();
};
