/*
 * Decodes picture bytes within given limits, and rescales pictures without blending pixels. The
 * two functions share no state; the output of the first can be fed straight to the second.
 */
#include "engine/assets/DownloadedPicture.h"

#include <stb_image.h>

#include <climits>

namespace engine {

namespace {
// Returning nullopt_t lets a caller report and leave in one return statement. A null error pointer
// just drops the reason.
std::nullopt_t fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
} // namespace

std::optional<Image> decodeDownloadedPicture(std::string_view bytes, const PictureLimits& limits, std::string* error) {
    if (bytes.empty()) return fail(error, "no bytes");
    if (bytes.size() > limits.maxBytes || bytes.size() > std::size_t(INT_MAX)) return fail(error, "too many bytes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &n)) return fail(error, "not a picture");
    // Has to stay ahead of the decode, whose memory grows with the area: the default side of 2048
    // caps the RGBA result at 16 MiB.
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide)
        return fail(error, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &n, 4);
    if (!pixels) return fail(error, std::string("undecodable picture: ") + stbi_failure_reason());
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

Image resizePointSampled(const Image& source, int width, int height) {
    Image out;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Rounds down, and since y is below height, sy stays below source.height. Shrinking 4 rows
        // to 2 picks rows 0 and 2; growing 2 to 4 picks 0, 0, 1, 1. The 64-bit product cannot
        // overflow.
        const int sy = int(std::int64_t(y) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = int(std::int64_t(x) * source.width / width);
            const std::size_t from = (std::size_t(sy) * std::size_t(source.width) + std::size_t(sx)) * 4;
            const std::size_t to = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) out.rgba[to + c] = source.rgba[from + c];
        }
    }
    return out;
}

} // namespace engine
