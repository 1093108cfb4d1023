#pragma once

#include "player/SlotForEquipment.h"

#include "engine/objects/Component.h"

#include <string>
#include <string_view>
#include <vector>

/// The model side of the equipment: for each body slot a table of entries says, per item name,
/// which objects of the model to switch on, which pooled item model to attach, or which material
/// to put on which mesh. The swimmer and the petting hands put the hand weapons away and bring
/// them back through it. The character model's controller installs itself; until then putting
/// away does nothing and bringing back re-equips the hand items through the hub.
class EquipmentController : public engine::Component {
public:
    using Table = std::vector<SlotForEquipment>;
    Table RightArm, LeftArm, BothArm, Quiver, Head, HeadSpecial, Body, HightLeg, BottomLeg;

    /// Where the materials of Material entries are loaded from.
    static constexpr std::string_view kMaterialFolder = "Materials/Weapon/";
    /// What the upper legs show with no trousers worn.
    static constexpr std::string_view kDefaultPants = "DefaultPants";

    /// Hides everything in the three hand slots.
    void ClearWeapons();
    /// The hub re-equips every equipped hand item through the normal equip path.
    void ReEquipWeapons();
    /// The hub raises the no-animation equip message for each equipped hand item.
    void ReEquipWeaponsNoAnimation();

    // Each takes an item name; the empty name shows nothing (the legs show the default pants).
    void SetRightHand(std::string_view name);
    void SetLeftHand(std::string_view name);
    void SetBothHand(std::string_view name);
    void SetQuiver(std::string_view name);
    void SetHead(std::string_view name);
    void SetHead2(std::string_view name);
    void SetTorso(std::string_view name);
    void SetLegs(std::string_view name);
    void SetFoots(std::string_view name);

    /// Hides what a slot's table shows: objects off, attached models back to the pool, meshes off.
    static void Clear(const Table& slot);
    /// Shows the entries of the table that name the item.
    static void Set(const Table& slot, std::string_view name);

    void Awake() override;
    void OnDestroy() override;

    static EquipmentController& Current();
    /// Installs the visuals (not owned); none goes back to the default.
    static void Install(EquipmentController* equipment);
};
