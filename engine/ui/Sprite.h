#pragma once

#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

/// A picture or a part of one, as images show it.
struct Sprite {
    std::string name;
    UiTexture texture;
    glm::vec4 uv{0, 0, 1, 1}; ///< u0, v0, u1, v1 (v = 0 at the top row)
    glm::vec2 size{0};        ///< pixels
    glm::vec4 border{0};      ///< nine-slice insets in pixels: left, bottom, right, top

    /// The whole image as one sprite.
    static std::shared_ptr<const Sprite> fromImage(std::string name, std::shared_ptr<const Image> image) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        if (image) s->size = {float(image->width), float(image->height)};
        s->texture.image = std::move(image);
        s->texture.version = 1;
        return s;
    }
    /// A camera's picture in its render target as one sprite, the right way up.
    static std::shared_ptr<const Sprite> fromTarget(std::string name,
                                                    std::shared_ptr<const RenderTexture> target) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        if (target) s->size = {float(target->width()), float(target->height())};
        s->texture.target = std::move(target);
        s->uv = {0, 1, 1, 0};
        return s;
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace engine
