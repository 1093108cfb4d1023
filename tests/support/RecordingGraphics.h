/*
 * Stands in for the renderer's settings target, keeping the values it is given in public fields
 * for a test to compare.
 */
#pragma once

#include "core/GraphicsTarget.h"

#include <map>
#include <string>
#include <vector>

/// Records what the settings asked of the renderer, and installs itself while it lives.
class RecordingGraphics final : public GraphicsTarget {
public:
    RecordingGraphics() { GraphicsTarget::Install(this); }
    // Leaves no target installed, rather than bringing back one that was there before, so two of
    // these should not overlap.
    ~RecordingGraphics() override { GraphicsTarget::Install(nullptr); }

    void setQualityLevel(int level) override { qualityLevels.push_back(level); }
    void setFogEndDistance(float distance) override { fogEnd = distance; }
    void setGlobalFloat(std::string_view name, float value) override { globals[std::string(name)] = value; }
    void setShadowDistance(float distance) override { shadowDistance = distance; }
    bool fogEnabled() const override { return fogOn; }
    void setFogEnabled(bool enabled) override { fogOn = enabled; }

    // Every level in call order, repeats included; the other fields keep just the latest value.
    std::vector<int> qualityLevels;
    // Negative until the setter is first called, which tells "never set" from a real distance.
    float fogEnd = -1;
    float shadowDistance = -1;
    bool fogOn = true;
    std::map<std::string, float> globals;
};
