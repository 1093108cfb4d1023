#pragma once

#include "engine/assets/Assets.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Limits on a picture that came from outside the game.
struct PictureLimits {
    std::size_t maxBytes = std::size_t(4) << 20;
    int maxSide = 2048;
};

/// Decodes a downloaded JPEG or PNG picture into RGBA8. Its size is read from the header before
/// anything is decoded, so a picture too large (or a page that is no picture at all) costs no
/// memory; none, with the reason in error, for what does not decode within the limits.
std::optional<Image> decodeDownloadedPicture(std::string_view bytes, const PictureLimits& limits = {},
                                             std::string* error = nullptr);

/// A copy of a picture at a new size, each pixel taken from the nearest one of the source.
Image resizePointSampled(const Image& source, int width, int height);

} // namespace engine
