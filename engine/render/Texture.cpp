/*
 * Lets pixels into a texture only when their byte count fits the size, and makes one-pixel
 * textures, the white one being shared.
 */
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A 2 by 3 picture needs 24 bytes. Widening before multiplying avoids int overflow.
bool consistent(const Image& i) {
    return i.width >= 0 && i.height >= 0 && i.rgba.size() == std::size_t(i.width) * std::size_t(i.height) * 4;
}
} // namespace

Texture::Texture(Image image, std::string name) : m_name(std::move(name)) {
    // A mismatched picture leaves the texture empty but named.
    if (consistent(image)) m_image = std::move(image);
}

bool Texture::setImage(Image image) {
    if (!consistent(image)) return false;
    m_image = std::move(image);
    touch();
    return true;
}

std::shared_ptr<Texture> Texture::solid(glm::u8vec4 c, std::string name) {
    return std::make_shared<Texture>(Image{1, 1, {c.r, c.g, c.b, c.a}}, std::move(name));
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> t = solid({255, 255, 255, 255}, "white");
    return t;
}

} // namespace engine
