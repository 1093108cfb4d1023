#pragma once

#include <string_view>

class PlayerItemsTemplate;

/// What the item screens open besides using a stack: build mode for a building piece, the pet
/// page for an egg, the game menu's closing. The building, creature and menu screens install
/// themselves; until then the calls go nowhere.
class ItemScreenActions {
public:
    virtual ~ItemScreenActions() = default;
    virtual void OpenBuildMode(PlayerItemsTemplate& /*stack*/) {}
    /// Opens the game menu at the pet page with the creature hatched from this egg selected.
    virtual void ShowPetOfEgg(std::string_view /*eggItemName*/) {}
    virtual void CloseGameMenu() {}
    /// The shop at its gold page.
    virtual void OpenCoinShop() {}
    /// Whether the shop sells the item.
    virtual bool ShopHasItem(std::string_view /*itemName*/) const { return false; }
    /// The shop's offer of a missing item, bought for gold.
    virtual void OpenBuyItem(std::string_view /*itemName*/, int /*count*/) {}

    static ItemScreenActions& Current();
    /// Installs the screens (not owned); none goes back to doing nothing.
    static void Install(ItemScreenActions* actions);
};
