/*
 * Keeps the chosen level a valid index into the names.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::setLevel(int level) {
    m_level = std::clamp(level, 0, int(m_names.size()) - 1);
}

} // namespace engine
