#pragma once

#include "engine/assets/Assets.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// PNG encoding of read-back pictures (RGBA8, rows top to bottom).
class Screenshot {
public:
    /// Empty when the picture is empty or its byte count does not match its size.
    static std::vector<std::uint8_t> encodePng(const Image& image);
    /// Writes the PNG, creating the folder; false (and an error line) when it cannot.
    static bool writePng(const Image& image, const std::filesystem::path& path);
};

} // namespace engine
