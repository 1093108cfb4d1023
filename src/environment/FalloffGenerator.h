#pragma once

#include "environment/FloatGrid.h"

/// The island edge: 1 in the middle of a square, falling to 0 at its first row and column.
namespace FalloffGenerator {

/// size × size values; at(i, j) with a = i / size × 2 − 1, b = j / size × 2 − 1.
FloatGrid GenerateFalloffMap(int size);
/// d³ / (d³ + (2.2 − 2.2 d)³): 0 at the centre (d = 0), 1 at the edge (d = 1).
float Evaluate(float d);

} // namespace FalloffGenerator
