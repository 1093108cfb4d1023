#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {
class GameObject;
class UiImage;
} // namespace engine

/// The mystery pack's look in the offer window: a shining cave, a pulsing glow and stars that
/// twinkle in turn; its button lists what the pack may hold (the offer's valuable goods, one of
/// which the purchase draws). Everything moves in real time, as the window pauses the game.
class PigInPokeOffer : public engine::Component {
public:
    engine::Ref<engine::GameObject> RewardInfo; ///< the possible-goods panel ("Row0"..)
    engine::Ref<engine::UiImage> GlowEffect, CaveShineEffect;
    engine::Ref<engine::GameObject> Stars;      ///< the stars are the images under it
    std::vector<engine::Ref<engine::UiImage>> _stars;
    int _currentStar = 0;
    bool _isInit = false;
    float duration = 0.4f;

    void OnEnable() override;
    void OnDisable() override;
    /// Lists the selected offer's valuable money and items.
    void ShowRewardInfo();
    void HideRewardInfo();

private:
    void starAnimation(float delay);
    void next();
};
