#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

/// The duplicate check of the level tools: for each position in order, every later one nearer
/// than 1 unit is removed. Gives the kept indices and the number removed.
struct PositionCheckResult {
    std::vector<std::size_t> kept;
    std::size_t destroyed = 0;
};
PositionCheckResult CheckPositions(const std::vector<glm::vec3>& positions);
