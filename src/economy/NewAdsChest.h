#pragma once

#include "base/ShopGoods.h"
#include "core/Currency.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

/// One reward of the ads chest: "GOLD", an egg ("CRYSTAL_EGG", "EGGS") or an item's unique
/// name, paid in an amount from amount_min to amount_max.
struct possibleRewardItem {
    std::string itemName;
    int amount_min = 0;
    int amount_max = 0;
};

/// The ads chest window: every 20 minutes a rewarded video pays, with even odds, some gold or a
/// stack of one of the chest's items, shown in the reward window and paid when claimed there. The
/// time of the last payout is the player statistic's stamp, so each slot has its own wait.
class NewAdsChest : public engine::Component {
public:
    static constexpr int ADS_CHEST_REFRESH_TIME = 20;
    using TimePoint = std::chrono::system_clock::time_point;
    using RandomInt = std::function<int(int lo, int hi)>;

    /// The registered window; none while no window is up.
    static NewAdsChest* Instance() { return s_instance.get(); }
    /// Opens the window of the island's HUD, making it on first use.
    static void OpenWindow();

    engine::Ref<engine::GameObject> Parachute, goldBlock, possibleRewardTemplate;
    engine::Ref<engine::Button> watchButton;
    engine::Ref<engine::Text> labelWatch;
    /// Entry 0 is the gold entry, every later one an item entry.
    std::vector<possibleRewardItem> possibleReward = DefaultRewards();

    static std::vector<possibleRewardItem> DefaultRewards();
    /// Whole seconds from 2022-03-03 00:00 to a device-local time point.
    static std::int32_t StampOf(TimePoint localNow);
    /// A video is loaded and the stamp lies more than 20 minutes back.
    static bool Available(std::int32_t useTime, TimePoint localNow, bool videoLoaded);
    /// The watch label: the wait left as "mm:ss" while locked, else the localised "#Watch".
    static std::string WatchLabel(std::int32_t useTime, TimePoint localNow, bool interactable);

    struct Payout {
        Goods goods;
        Currency currency = Currency::GOLD;
    };
    /// The draw of a payout: r in 0..9, 0 to 4 gold from entry 0, else an item entry after it.
    static Payout Draw(const std::vector<possibleRewardItem>& rewards, const RandomInt& random);

    void Open();
    void Close();
    void ShowVideo();
    /// The payout of a watched video: the stamp, the draw, the reward window; the window closes.
    void VideoHasShown();
    /// The same when no window is up, with the chest's own list.
    static void PayWatchedVideo();
    void RebuildPossibleRewards();

    void Awake() override;
    void Update() override;

private:
    static void pay(const std::vector<possibleRewardItem>& rewards);
    inline static engine::Ref<NewAdsChest> s_instance;
    bool m_rebuilt = false;
    /// What the watch label last showed, so the text is made again only when it can change.
    struct LabelKey {
        std::int32_t second = -1;
        std::int32_t stamp = -1;
        bool available = false, videosOff = false;
        bool operator==(const LabelKey&) const = default;
    } m_label;
};
