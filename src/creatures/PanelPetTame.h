#pragma once

#include "core/NPCColorEnum.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;
} // namespace engine
struct NPCTemplate;
class PanelPet;
class PanelPetInfo;
class PanelPetResTimerPanel;
class PanelPetTameBuy;
class PanelPetTameColor;

/// The detail pane of the pet screen for the selected creature: not owned, the egg price to tame
/// it; owned and dead, the egg price to resurrect it with the countdown to its free return; owned
/// and alive, its colours (bought for gold) and the summon or dismiss button.
class PanelPetTame : public engine::Component {
public:
    engine::Ref<engine::Text> txtName, txtHP, txtDamage;
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<PanelPet> panelPet;
    engine::Ref<PanelPetTameBuy> panelPetTameBuy;
    engine::Ref<PanelPetInfo> panelPetInfo;
    engine::Ref<engine::GameObject> panelBuy, panelColor;
    engine::Ref<engine::GameObject> btnBuyColor, btnSelectPet, btnUnSelectPet;
    engine::Ref<engine::RectTransform> panelContentRectTransform, panelTemplateRectTransform;
    engine::Ref<PanelPetResTimerPanel> ResPanel;
    engine::Ref<engine::Button> TameButton, InfoButton;
    std::vector<engine::Ref<PanelPetTameColor>> childObject;
    const NPCTemplate* npc = nullptr;
    NPCColorEnum color = NPCColorEnum::NORMAL;

    void Set(const NPCTemplate* creature);
    void SetColor(NPCColorEnum c);
    void UpdateBtn();
    void UpdateColor();
    void UpdateColorBtn();
    /// Tames the creature, or resurrects the owned dead one, with its eggs; without enough eggs
    /// sends the player where they are found. No egg is taken for a resurrection that cannot
    /// happen (away from an island).
    void BtnBuyClick();
    void BtnBuyColor();
    void BtnSelectPet();
    void BtnDeselectPet();
    void ShowInfo();
    engine::Transform* GetButtonTameTransform() const;
    engine::Transform* GetButtonCallTransform() const;

    void Awake() override;
    void OnDisable() override;

private:
    PanelPetTameColor* cell(int index);
    void refreshList();
    /// The creature tutorial stands at the step and this is its creature.
    bool tutorialCreature(bool atStep) const;
};
