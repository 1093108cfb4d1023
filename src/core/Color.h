#pragma once

#include <glm/vec4.hpp>

/// A colour as red, green, blue and alpha in 0..1.
using Color = glm::vec4;
