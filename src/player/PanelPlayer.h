#pragma once

#include "core/FillScrollBox.h"

#include "engine/objects/Object.h"

#include <map>
#include <string>
#include <vector>

class PanelPlayerEquipSlotTemplate;
class PanelPlayerSlotTemplate;
class PlayerItemsTemplate;

namespace engine {
class GameObject;
class InputField;
class Text;
} // namespace engine

/// The character screen: the equipment slots around a live, turnable preview of the character,
/// the main stats, a list to choose what to wear in a slot, and the name, skin tone and hair
/// colour. Its list is the grid of its scroll box.
class PanelPlayer : public FillScrollBox {
public:
    engine::Ref<engine::GameObject> panelInfo, PanelSwapItems, PanelPlayerStyle;
    engine::Ref<engine::Text> slotName, statDef, statHP, statAtk, statFood, playerName;
    engine::Ref<engine::InputField> playerNameInput;
    engine::Ref<PanelPlayerSlotTemplate> emptySlot;
    std::vector<engine::Ref<PanelPlayerEquipSlotTemplate>> EquipSlot;
    std::vector<PlayerItemsTemplate*> itemsSelect;
    std::map<int, engine::Ref<PanelPlayerSlotTemplate>> childDict;
    /// The objects whose child toggles pick the colours, in colour-index order.
    engine::Ref<engine::GameObject> hairColorGroup, skinColorGroup;
    PanelPlayerEquipSlotTemplate* selectSlot = nullptr;
    bool isFilling = false;

    /// The grey level of a colour index (1 to 4 darker; any other index is full).
    static float ColorLevel(int index);
    static void SetPlayerSkinColorStatic(int index);
    static void SetPlayerHairColorStatic(int index);

    void SelectSlot(PanelPlayerEquipSlotTemplate* slot);
    void SelectItem(PlayerItemsTemplate* item);
    void UpdateSlotValue(bool resetToggles);
    void ShowItems();
    void UpdateStats();

    // Buttons.
    void CloseAllSubWindows();
    void ClosePanelSwapItems(bool clickSound);
    void ClosePlayerStylePanel(bool clickSound);
    void OpenPlayerStylePanel();
    void SetPlayerSkinColor(int index);
    void SetPlayerHairColor(int index);
    void SetPlayerName();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// The food label for food of maximum: the percent to the nearest whole, halves to even.
    static std::string FoodText(float food, float maxFood);

private:
    PanelPlayerSlotTemplate* entry(int index);
    void bindColours(engine::GameObject* group, void (PanelPlayer::*pick)(int));
};
