/*
 * Greedy pairwise thinning, quadratic in the number of positions.
 */
#include "island_baker/PositionCheck.h"

PositionCheckResult CheckPositions(const std::vector<glm::vec3>& positions) {
    PositionCheckResult r;
    std::vector<bool> gone(positions.size(), false);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A removed position removes nothing itself: at x = 0, 0.6 and 1.2 only the second goes.
        if (gone[i]) continue;
        r.kept.push_back(i);
        for (std::size_t j = i + 1; j < positions.size(); ++j) {
            if (!gone[j] && glm::distance(positions[i], positions[j]) < 1) {
                gone[j] = true;
                ++r.destroyed;
            }
        }
    }
    return r;
}
