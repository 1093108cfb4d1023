#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
struct EventBuyItemEnd;

/// The interstitial's countdown: while adverts are shown and one is loaded, every TIMER seconds
/// of play a panel counts TIMER_SHOW seconds down to the advert, with a button to the offer that
/// removes adverts. Buying that removal stops it.
class NoAdsOffer : public engine::Component {
public:
    /// The offer the button opens.
    static constexpr const char* kNoAdsOffer = "offer_noads";

    float TIMER = 10;
    float TIMER_SHOW = 9;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> textTimer;
    float time = 0;

    void Awake() override;
    void OnDestroy() override;
    /// The no-ads button: the offer window on the ads removal, while offers are presented.
    void BtnNoAdsClick();

private:
    void EndStep();
    void StartStep();
    void WaitStep();
    void UpdateText();
    void OnBuyItemEnd(const EventBuyItemEnd&);
    void cancel();
    engine::InvokeHandle m_step{};
};
