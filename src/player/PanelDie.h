#pragma once

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

class LocalizationStaticText;

/// The death panel: the first three deaths of a game offer only the free respawn at the bed;
/// from the fourth on, a 10-second window offers a resurrection in place for gold or for a
/// rewarded video (at most once per 30 minutes of device time), and the bed respawn then costs
/// the loose items and shows an advert.
class PanelDie : public engine::Component {
public:
    static constexpr int BASE_PRICE_REVIVE = 100;
    /// The base of the rewarded-resurrection stamp: 2022-03-03 00:00, device local time.
    static constexpr std::int64_t kStartTimeSeconds = 1646265600;
    static constexpr int kRewardedPauseSeconds = 30 * 60;
    /// The grave falls and its dust settles before the options show.
    static constexpr float kGraveSeconds = 1.5f;

    /// The panel itself; this component sits on an always-active holder so it hears every death.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> btnResurrectAds, btnResurrectGold, btnMoveToPoint, bloodScreen;
    engine::Ref<engine::GameObject> RessurectNowText, RessurectNowDescription, FastTravelDescription;
    engine::Ref<engine::GameObject> lowerPanel;
    engine::Ref<engine::Text> Title, Reason, priceLabel;
    engine::Ref<engine::Slider> slider;
    /// The bed button's caption. A free respawn keeps everything, so the button itself then says
    /// so, in place of a line of text beside it that looks as if it could be tapped.
    engine::Ref<LocalizationStaticText> bedCaption;
    int calculatedPrice = BASE_PRICE_REVIVE;

    /// The save manager's respawn at the bed, installed by the game's composition.
    static inline std::function<void()> teleportOnDeath;
    /// The shop: whether it is open (the countdown then holds), and opening it at the coins.
    std::function<bool()> shopOpen;
    std::function<void()> openShopCoins;

    bool shown() const;
    /// Seconds on the rewarded-resurrection stamp's clock now.
    std::int32_t StampNow() const;
    /// Whether a rewarded resurrection may be offered at the stamp clock's reading.
    static bool RewardedAllowed(std::int32_t resurrectTime, std::int32_t now);

    void Show(PlayerDeathReason reason);
    void Hide();
    void SwitchMonetization(bool show);
    void Reset();
    void BtnResurrectClickAds();
    void BtnResurrectForMoneyClick();
    void BtnMoveToPointClick();

    /// The paid options' time left, 1 down to 0; whether it is running.
    float countdown() const { return m_countdown; }
    bool counting() const { return m_counting; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void onDie(const EventPlayerDie& e) { Show(e.reason); }
    float m_sinceShown = 0;
    float m_countdown = 1;
    bool m_counting = false;
    bool m_listening = false;
};
