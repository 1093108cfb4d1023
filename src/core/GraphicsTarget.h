#pragma once

#include <string_view>

/// What the settings drive in the renderer: the quality level, the scene's fog and its end
/// distance, a global shader value and the shadow distance. The renderer
/// installs its own; until then the settings drive nothing.
class GraphicsTarget {
public:
    virtual ~GraphicsTarget() = default;
    virtual void setQualityLevel(int level) = 0;
    virtual void setFogEndDistance(float distance) = 0;
    virtual void setGlobalFloat(std::string_view name, float value) = 0;
    virtual void setShadowDistance(float distance) = 0;
    virtual bool fogEnabled() const = 0;
    virtual void setFogEnabled(bool enabled) = 0;

    /// The installed target, or one that does nothing.
    static GraphicsTarget& Current();
    /// Installs a target (not owned); none goes back to the one that does nothing.
    static void Install(GraphicsTarget* target);
};
