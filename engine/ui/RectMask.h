#pragma once

#include "engine/objects/Component.h"

namespace engine {

/// Clips the drawing of the element's descendants, and the pointer's hits on them, to the
/// element's rectangle (a scroll view's viewport).
class RectMask : public Component {};

} // namespace engine
