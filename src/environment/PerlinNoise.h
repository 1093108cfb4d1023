#pragma once

/// Two-dimensional gradient noise with results in about 0..1, the same on every machine: the
/// lattice permutation is fixed by our own generator, so terrain made from a seed never changes.
namespace PerlinNoise {

float Sample(float x, float y);

} // namespace PerlinNoise
