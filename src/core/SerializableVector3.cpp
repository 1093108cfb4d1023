/*
 * Formats a stored position as bracketed text using fmt's default float formatting.
 */
#include "core/SerializableVector3.h"

#include <fmt/format.h>

std::string SerializableVector3::ToString() const {
    return fmt::format("[{}, {}, {}]", x, y, z);
}
