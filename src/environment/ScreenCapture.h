#pragma once

#include "engine/assets/Assets.h"

/// Draws the island's screenshot camera into a screen-sized target and reads it back (RGBA8,
/// rows top to bottom). The island scene installs the renderer's; until then there is nothing to
/// capture and the picture is empty.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual engine::Image Capture() { return {}; }

    static ScreenCapture& Current();
    /// Installs the capture (not owned); none goes back to the empty one.
    static void Install(ScreenCapture* capture);
};
