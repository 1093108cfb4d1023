#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine
struct NPCTemplate;
class PanelPetTame;
class PanelPetTemplate;

/// The pet tab of the game menu: every creature that can be tamed with an egg, one row each in
/// table order, with its state for the player; the selected one fills the detail pane.
class PanelPet : public engine::Component {
public:
    static constexpr float TemplateHight = 60;
    static PanelPet* Instance() { return s_instance.get(); }

    engine::Ref<engine::RectTransform> panelContentRectTransform, panelTemplateRectTransform;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<PanelPetTame> panelPetTame;
    std::vector<engine::Ref<PanelPetTemplate>> childObject;
    bool isInit = false;
    int selectSlot = 0;

    void UpdateAll();
    void SetChild();
    void UpdateChild();
    void LoadImage();
    void HideImage();
    void SelectSlot(int index);
    /// Selects the first row of that creature and scrolls it into view; nothing without one.
    void SelectMob(int npc_id);
    void SnapTo(PanelPetTemplate& row);
    /// The row of the first creature with that name (the tutorial's pointer); none without.
    engine::Transform* GetDinoTransform(std::string_view name) const;
    PanelPetTemplate* GetChild(int index) const;
    /// The creatures listed: tameable ones with an egg, in table order.
    static std::vector<const NPCTemplate*> Listed();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Ref<PanelPet> s_instance;
};
