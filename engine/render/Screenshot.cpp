/*
 * Encodes an image as PNG in memory, then optionally writes those bytes to disk. An empty byte
 * vector signals that encoding failed, so no file is opened in that case.
 */
#include "engine/render/Screenshot.h"

#include "engine/log/Log.h"

#include <stb_image_write.h>

#include <fstream>
#include <system_error>

namespace engine {

std::vector<std::uint8_t> Screenshot::encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    // The encoder reads width * height * 4 bytes unchecked; a 2x2 picture must hold exactly 16.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return out;
    // May be called several times per picture, so each chunk is appended.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
    };
    // Drops partial output, keeping empty as the only sign of failure.
    if (!stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        out.clear();
    return out;
}

bool Screenshot::writePng(const Image& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) {
        Log::error("cannot encode a {}x{} picture for {}", image.width, image.height, path.string());
        return false;
    }
    std::error_code ec;
    // The error code goes unread: if the directory is missing, opening the file fails and the
    // stream check below reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!f) {
        Log::error("cannot write {}", path.string());
        return false;
    }
    return true;
}

} // namespace engine
