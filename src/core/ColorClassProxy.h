#pragma once

#include "core/Color.h"

/// A colour held by reference, so several users can share one value and see its changes.
class ColorClassProxy {
public:
    ColorClassProxy() = default;
    explicit ColorClassProxy(const Color& c) : color(c) {}

    Color color{0, 0, 0, 0};
};
