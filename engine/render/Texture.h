#pragma once

#include "engine/assets/Assets.h"
#include "engine/render/GpuResource.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

/// An RGBA8 picture materials sample. Rows run top to bottom, as decoded.
class Texture : public GpuResource {
public:
    Texture() = default;
    explicit Texture(Image image, std::string name = {});

    const std::string& name() const { return m_name; }
    int width() const { return m_image.width; }
    int height() const { return m_image.height; }
    const Image& image() const { return m_image; }
    /// Replaces the pixels; refused when the byte count does not match the size.
    bool setImage(Image image);

    TextureFilter filter() const { return m_filter; }
    void setFilter(TextureFilter f) {
        m_filter = f;
        touch();
    }
    TextureWrap wrap() const { return m_wrap; }
    void setWrap(TextureWrap w) {
        m_wrap = w;
        touch();
    }

    /// A one-pixel texture of that colour (for materials that name no texture).
    static std::shared_ptr<Texture> solid(glm::u8vec4 rgba, std::string name = {});
    static const std::shared_ptr<Texture>& white();

private:
    Image m_image;
    std::string m_name;
    TextureFilter m_filter = TextureFilter::Bilinear;
    TextureWrap m_wrap = TextureWrap::Repeat;
};

} // namespace engine
