#pragma once

#include "services/CrossPromoConfig.h"

#include "engine/assets/Assets.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumoret::CrossPromo {

/// The main menu's button for one of the maker's other games, with its icon and name: no show
/// limit, but a game whose button the player tapped is never offered again on this device.
class CrossPromoButton : public engine::Component {
public:
    static constexpr const char* kClickedKeyPrefix = "ButtonCrossPromoClicked";

    engine::Ref<engine::GameObject> gameButton;
    engine::Ref<engine::Text> gameName;
    engine::Ref<engine::UiImage> gameIcon;
    engine::Ref<engine::GameObject> glowEffectObject;
    std::optional<CrossPromoConfig::Game> game;
    /// 64 x 64.
    std::shared_ptr<const engine::Image> Icon;

    void Start() override;
    void OnClick();
    void SetPromo(const CrossPromoConfig::Game& newPromo);

    static bool IsPlayerClickedOnPromoGame(const std::string& BundleId);
    static void SetPromoGameAsClickedOnButton(const std::string& BundleId);

private:
    engine::Routine UpdateCrossPromoButton();
    engine::Routine Glow();
    void IconReady(std::shared_ptr<const engine::Image> icon);
};

} // namespace Lumoret::CrossPromo
