#pragma once

#include "economy/PendingRewards.h"

#include <filesystem>
#include <functional>
#include <vector>

/// The reward window's model: the payments waiting for the claim button and what the boxes
/// show of the first one. A Show while a payment waits queues behind it, and every change is
/// written to the side file at once, so no paid goods are lost to a second reward or a close.
class RewardPanel {
public:
    static constexpr float APPEAR_DELAY = 0.5f;
    static constexpr float SCALE_TIME = 0.7f;
    static constexpr int kBoxes = 6;

    /// What one goods box shows.
    struct Box {
        enum class Kind { Creature, Money, Item } kind = Kind::Item;
        std::string imagePath; ///< the item, creature or currency name
        int amount = 1;
        bool bonus = false;
    };

    /// dataFolder: where the side file lives.
    explicit RewardPanel(std::filesystem::path dataFolder);

    static RewardPanel* Instance();
    void Init() { s_instance = this; }
    ~RewardPanel();

    /// Opens the window with the goods, or queues them behind the payment it shows. Nothing for
    /// no goods. The money goods are copies named by their currency; the caller's are untouched.
    void Show(const std::vector<ShopTemplateActionsItems>* items,
              const std::vector<ShopTemplateActionsMoney>* moneys,
              const std::vector<ShopTemplateActionsPet>* pets, Currency curr, const PayoutFrom& from);
    void Show(const Goods& goods, Currency curr, const PayoutFrom& from) {
        Show(&goods.items, &goods.money, &goods.pets, curr, from);
    }
    /// Queues the goods (written at once) without opening the window; Resume shows them when
    /// nothing else is shown.
    void Queue(const std::vector<ShopTemplateActionsItems>* items,
               const std::vector<ShopTemplateActionsMoney>* moneys,
               const std::vector<ShopTemplateActionsPet>* pets, Currency curr, const PayoutFrom& from);
    /// Pays the shown payment through the payout path and shows the next one. Away from an island
    /// only the money is paid; items and creatures stay queued until an island is loaded.
    void ClaimReward();
    /// Hides the window; the payment stays queued and is shown again by Resume.
    void Hide() { m_open = false; }
    /// Shows the first queued payment again (after a load or a Hide); false when none waits.
    bool Resume();

    bool IsOpen() const { return m_open; }
    std::size_t PendingCount() const { return m_state.rewards.size(); }
    const std::vector<Box>& Boxes() const { return m_boxes; }
    /// Columns of the goods grids: 1 under five shown goods, else 2.
    int ConstraintCount() const { return m_boxes.size() < 5 ? 1 : 2; }

    /// Called whenever the window opens or changes what it shows (the view redraws).
    std::function<void()> onChanged;

private:
    void fill();
    void store();

    std::filesystem::path m_folder;
    PendingRewards m_state;
    std::vector<Box> m_boxes;
    bool m_open = false;
    inline static RewardPanel* s_instance = nullptr;
};
