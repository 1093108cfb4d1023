#pragma once

#include "services/CrossPromoConfig.h"
#include "services/PromoObject.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Random;
}

namespace Lumoret::CrossPromo {

/// The promotion window of the main menu: it prepares one of the maker's other games ahead (one
/// the player has neither installed nor opened, shown fewer than DEFAULT_SHOW_COUNT times) with
/// its picture, shows it when the menu asks, and opens its store page on a tap.
class CrossPromoManager : public engine::Component {
public:
    static constexpr const char* PREFS_SHOWED_KEY_PREFIX = "cross_promo_showed_bundle_";
    static constexpr int DEFAULT_SHOW_COUNT = 10;
    static constexpr const char* kUtmSuffix = "&utm_source=crosspromo";

    /// The document read for this run.
    static inline std::optional<CrossPromoConfig> cfg;
    /// The promotion being prepared and the one last shown.
    static inline std::shared_ptr<PromoObject> CurrentPromo, ShowedPromo;
    /// This application's id, recorded at the first creation.
    static inline std::string BundleIdentifier;
    static inline LangsEnum Language = LangsEnum::En;
    static inline CurrentPlatformEnum currentPlatform = CurrentPlatformEnum::Android;

    FormatEnum Format = FormatEnum::Landscape;
    engine::Ref<engine::Text> GameName, GameDesc;
    engine::Ref<engine::UiImage> TargetImage;
    bool EnableDebugMessage = false;

    /// The window of the menu now, if there is one.
    static CrossPromoManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// Shows the prepared promotion, when it is loaded, and starts preparing the next one.
    void Show();
    /// The window's action: opens the shown game's page, which is then never shown again.
    void ExecuteCurrentURL();
    void CloseCurrentWindow();
    std::shared_ptr<PromoObject> StartDownloadRandomPromo();

    static void ExecutePromoURL(const PromoObject& promo);
    /// The store link of the current platform; on Android with the campaign suffix. Empty: none.
    static std::string StoreLink(const std::string& play, const std::string& amazon, const std::string& ios);

    static std::string GetBundleKey(const std::string& bundleId);
    static int GetBundleShowedCount(const std::string& bundleId);
    static bool CanShowBundle(const std::string& bundleId);
    static void DeltaBundleShowedCount(const std::string& bundleId, int delta);
    /// File names in the data folder; empty for an id that may not name a file.
    static std::string GetTextureFilename(const std::string& bundleId);
    static std::string GetIconFilename(const std::string& bundleId);

    /// The games another app of this maker could promote: not this game, enabled, not installed,
    /// with a store link for this platform that may be opened; withShowCount also drops the games
    /// shown DEFAULT_SHOW_COUNT times.
    static std::vector<const CrossPromoConfig::Game*> Candidates(const CrossPromoConfig& config, bool withShowCount);
    /// The game's entry in the promotion's language; none when it has none. More than one is an
    /// error (false returned).
    static bool FindLang(const CrossPromoConfig::Game& game, const CrossPromoConfig::Game::Lang*& lang);
    /// The game the next showing promotes: a featured candidate when there is one, at random.
    static const CrossPromoConfig::Game* ChooseGame(const CrossPromoConfig& config, engine::Random& random);

private:
    void Prepare(unsigned generation);
    void Chosen(const CrossPromoConfig& config, unsigned generation);
    void SetChildrenActive(bool on);
    void ShowPromo(const std::shared_ptr<PromoObject>& promo);

    unsigned m_generation = 0;
    static inline engine::Ref<CrossPromoManager> s_instance;
};

} // namespace Lumoret::CrossPromo
