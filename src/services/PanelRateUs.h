#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <array>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
struct EventShowRateUs;

/// The rate-us prompt: five stars, a line saying what the chosen count means, and the rate button
/// that keeps the count, reports it and opens the game's store page. It comes by itself only
/// until the player has rated once.
class PanelRateUs : public engine::Component {
public:
    std::array<std::string, 5> starsDescription{"#RateStar1", "#RateStar2", "#RateStar3", "#RateStar4", "#RateStar5"};
    std::array<engine::Ref<engine::GameObject>, 5> stars;
    engine::Ref<engine::GameObject> ThanksPanel;
    engine::Ref<engine::Button> RateButton;
    engine::Ref<engine::Text> StarsDescription;
    int count = 0;

    /// Listens for the rate-us message; called once by the overlays' root.
    void Init();
    void ShowPanel();
    void HidePanel();
    void StarButtonClick(int num);
    void RateButtonClick();
    void GoToMarket();
    void ThanksButtonClick();

    void OnDestroy() override;

private:
    void onShowRateUs(const EventShowRateUs&);
    bool m_listening = false;
};
