#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PlayerItemsTemplate;
namespace engine {
class Image;
}

/// A shop entry that sells an item, as the craft screen's buy dialog shows it.
struct ShopItemOffer {
    std::string id; ///< the shop's own key of the entry
    std::shared_ptr<const engine::Image> icon;
    int count = 1;  ///< the amount of its single good, 1 for a bundle
    float cost = 0; ///< list price in gold
    std::string description;
};

/// What the item screens open besides using a stack: build mode for a building piece, the pet
/// page for an egg, the game menu's closing, the shop. The building, creature, menu and shop
/// screens install themselves; until then the calls go nowhere and the shop sells nothing.
class ItemScreenActions {
public:
    using BuildMode = std::function<void(PlayerItemsTemplate& stack)>;
    using PetOfEgg = std::function<void(std::string_view eggItemName)>;

    virtual ~ItemScreenActions() = default;
    /// Opens build mode on the stack's piece, through the building screen's own hook.
    virtual void OpenBuildMode(PlayerItemsTemplate& stack);
    /// Opens the game menu at the pet page with the creature hatched from this egg selected,
    /// through the pet screen's own hook.
    virtual void ShowPetOfEgg(std::string_view eggItemName);
    virtual void CloseGameMenu() {}
    /// Opens the game menu at its craft page.
    virtual void ShowCraftTab() {}
    /// The shop at its gold page.
    virtual void OpenCoinShop() {}
    /// Whether the shop sells the item.
    virtual bool ShopHasItem(std::string_view /*itemName*/) const { return false; }
    /// The first item entry of the shop whose goods include the item; none when none sells it.
    virtual std::optional<ShopItemOffer> ShopOfferFor(std::string_view /*itemName*/) const {
        return std::nullopt;
    }
    /// Buys the entry for gold at its current sale price, naming the place in the analytics. The
    /// shop refuses when gold is short or the goods do not fit, and pays the goods out itself.
    virtual void BuyShopItem(const ShopItemOffer& /*offer*/, std::string_view /*place*/) {}

    static ItemScreenActions& Current();
    /// Installs the screens (not owned); none goes back to doing nothing.
    static void Install(ItemScreenActions* actions);
    /// The building screen installs its opener here, whoever holds the other screens.
    static void SetBuildMode(BuildMode open);
    /// The pet screen installs its opener here, whoever holds the other screens.
    static void SetPetOfEgg(PetOfEgg open);
};
