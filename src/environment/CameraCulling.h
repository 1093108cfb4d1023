#pragma once

#include "engine/objects/Component.h"

#include <array>
#include <string>
#include <vector>

/// Per-layer cull distances of the camera on its object, longer at higher quality: each listed
/// layer is drawn up to its distance times 1, 1.25 or 1.5 at quality level 0, 1 or 2.
class CameraCulling : public engine::Component {
public:
    /// The distance scale of the quality level, set at start.
    float qualityLevel = 1;
    /// Logs each layer's distance as it is set.
    bool debugDistances = false;
    std::vector<std::string> drawLayers;
    /// One per listed layer; layers beyond the list's end keep the far clip.
    std::vector<float> drawDistances;
    /// One per layer; 0 draws the layer to the far clip.
    std::array<float, 32> distances{};

    /// Names the layer table does not know are skipped with a warning.
    void Start() override;
};
