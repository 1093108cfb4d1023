#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class RectTransform;
class UiImage;
} // namespace engine
struct EventPetAttacked;
struct EventPlayerAttacked;

/// One hit flash: it fades in, then out, then frees itself for the next hit.
class PanelPlayerAttackedImage : public engine::Component {
public:
    static constexpr float TIME_SHOW = 0.5f;
    static constexpr float TIME_HIDE = 1.5f;
    static constexpr glm::vec4 HIDE_COLOR{1, 1, 1, 0};
    static constexpr glm::vec4 SHOW_COLOR{1, 1, 1, 1};

    glm::vec2 randomShift{0}; ///< the largest offset from the anchor, per axis
    bool showing = true;      ///< fading in
    float time = 0;           ///< seconds into the current phase

    void Show();
    void Hide();
    void Update() override;

    engine::UiImage* image();
    engine::RectTransform* rect();

private:
    engine::UiImage* m_image = nullptr;
};

/// Flashes a hit image at a slightly random place each time the player, or the player's pet,
/// is attacked. Flashes may overlap; each kind reuses its finished ones.
class PanelPlayerAttacked : public engine::Component {
public:
    /// The two patterns in the HUD, only ever copied.
    engine::Ref<PanelPlayerAttackedImage> playerTemplate, petTemplate;
    std::vector<engine::Ref<PanelPlayerAttackedImage>> listPlayerTemplate, listPetTemplate;

    void PlayerAttacked();
    void PetAttacked();
    /// A free flash of each kind: a finished one, else a new copy of the pattern.
    PanelPlayerAttackedImage* GetPlayerTemplate();
    PanelPlayerAttackedImage* GetPetTemplate();

    void Start() override;
    void OnDestroy() override;

private:
    void flash(PanelPlayerAttackedImage* image);
    void onPlayerAttacked(const EventPlayerAttacked& e);
    void onPetAttacked(const EventPetAttacked& e);
    bool m_listening = false;
};
