#pragma once

#include "core/SlotTemplate.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class BuildScript;
class PanelBuildingSlotTemplate;
class PlayerItemsTemplate;
struct EventItemDelete;
struct EventItemUpdateCount;
enum class WeaponType : int;

/// The building screen: tabs of building item kinds, a row of the player's building items with
/// their counts, and the placement controls (accept, turn, delete, close) with the hint line.
/// It is how the player enters and leaves build mode; the HUD and the desktop keys open it.
class PanelBuilding : public engine::Component {
public:
    static PanelBuilding* instance() { return s_instance.get(); }
    /// Told when build mode starts and ends (the HUD swaps its buttons).
    static inline std::function<void(bool building)> buildModeChanged;

    engine::Ref<BuildScript> buildScript;
    engine::Ref<engine::GameObject> panel; ///< what shows while building
    engine::Ref<engine::GameObject> panelContent;
    engine::Ref<engine::GameObject> panelTemplate; ///< the slot widget copied for each entry
    engine::Ref<engine::Text> hint;
    engine::Ref<engine::Button> btnAccept, btnRotate, btnDelete;
    std::array<engine::Ref<engine::Toggle>, 4> toggleGroup;
    std::array<WeaponType, 4> selectTypes;
    WeaponType selectType;
    std::vector<engine::Ref<PanelBuildingSlotTemplate>> childObject;
    std::vector<PlayerItemsTemplate> selectItems;

    PanelBuilding();
    ~PanelBuilding() override;

    /// Opens build mode on the stack's item; nothing while riding or in the water.
    void Show(const PlayerItemsTemplate& stack);
    /// Opens build mode at the tab that is on, with no piece chosen.
    void Open();
    void Close();
    bool IsOpen() const;
    /// Opens or closes it (the desktop's build key).
    void Toggle();
    void SetBuildType(const std::string& name);
    void SetSelectType();
    void SetSelectType(WeaponType type);
    int GetActiveToggle() const;
    int GetActiveToggle(std::string_view name) const;
    void SetChild();
    PanelBuildingSlotTemplate* GetChild(int index);

    void ClickAccept();
    void ClickRotate();
    void ClickDelete();

    void ActionItemUpdateCount(const EventItemUpdateCount& e);
    void ActionItemDelete(const EventItemDelete& e);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bool CanBuildHere() const;
    static engine::Ref<PanelBuilding> s_instance;
};

/// One entry of the building row: a tap chooses the item.
class PanelBuildingSlotTemplate : public SlotTemplate {
public:
    engine::Ref<PanelBuilding> panelBuilding;
    std::string itemTemplateName;

    void SetTemplate(const PlayerItemsTemplate* stack);
    void BtnClick();
};
