/*
 * Keeps a camera's render target matched to this object's rectangle and shows it through an image.
 * Each late update works out the wanted size, replaces the target if it differs, then checks the
 * image against the current target, so the picture follows in the same pass.
 */
#include "environment/RenderCameraToTexture.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

#include <memory>

std::optional<glm::ivec2> RenderCameraToTexture::SizeFor(glm::vec2 rect, int upscale) {
    // Truncates before multiplying: a side of 100.7 at upscale 2 gives 200, not 201.
    const glm::ivec2 size = glm::ivec2(rect) * upscale;
    if (upscale < 1 || size.x < 1 || size.y < 1) return std::nullopt;
    return glm::min(size, glm::ivec2(engine::RenderTexture::kMaxSize));
}

// After the interface has laid out this frame's rectangles, before the frame is drawn.
void RenderCameraToTexture::LateUpdate() {
    engine::Camera* camera = targetCamera.get();
    if (!camera) return;
    if (!m_rect)
        m_rect = engine::Ref<engine::RectTransform>(gameObject().getComponent<engine::RectTransform>());
    const engine::RectTransform* rect = m_rect.get();
    if (!rect) return;
    const std::optional<glm::ivec2> size = SizeFor(rect->rect().size, upscale);
    // An empty rectangle (a widget not laid out yet) keeps whatever the camera had.
    if (!size) return;
    // A target already of the right size is kept, so textures are made only on a change.
    if (!camera->targetTexture || camera->targetTexture->size() != *size) {
        camera->targetTexture = std::make_shared<engine::RenderTexture>(size->x, size->y, 16);
        camera->gameObject().setActive(true);
    }
    // Comparing targets avoids a new sprite each frame, yet still catches an image assigned later.
    if (engine::UiImage* image = targetImage.get())
        if (!image->sprite() || image->sprite()->texture.target != camera->targetTexture)
            image->setSprite(engine::Sprite::fromTarget(gameObject().name(), camera->targetTexture));
}
