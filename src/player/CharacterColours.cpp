#include "player/ThirdPersonCharacter.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Each part has a material of its own, so tinting it leaves the rest of the world alone.
void tint(const std::vector<engine::Ref<engine::MeshRenderer>>& parts, const glm::vec4& tone,
          const glm::vec4& colour) {
    for (const auto& ref : parts)
        if (engine::MeshRenderer* r = ref.get())
            if (const auto& m = r->sharedMaterial()) m->setColor(tone * colour);
}
} // namespace

void ThirdPersonCharacter::SetSkinColor(const glm::vec4& colour) {
    tint(skin, skinTone, colour);
}

void ThirdPersonCharacter::SetHairColor(const glm::vec4& colour) {
    tint(hair, hairTone, colour);
}
