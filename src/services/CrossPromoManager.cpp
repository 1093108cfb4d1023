/*
 * Chooses another game to promote, gathers its texts and pictures in a PromoObject and shows it as
 * a window on request. StartDownloadRandomPromo loads the document, Chosen picks game and language
 * and asks for the pictures, and these arrive later. Show displays the prepared promotion and at
 * once begins the next, so CurrentPromo is the one being filled and ShowedPromo the one last
 * shown. Each preparation has a generation number, and results whose number no longer matches
 * m_generation are ignored. Show counts in the settings limit how often a game is offered.
 */
#include "services/CrossPromoManager.h"

#include "services/CheckBundle.h"
#include "services/CrossPromoDocument.h"
#include "services/LinkPolicy.h"
#include "services/MyOpenURL.h"
#include "services/PromoPicture.h"

#include "core/BuildSettings.h"

#include "engine/app/Engine.h"
#include "engine/assets/DownloadedPicture.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/random/Random.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cctype>

namespace Lumoret::CrossPromo {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Must stay in lower case, since FindLang compares it with a lowered LangId. Any Language other
// than Ru means "en".
std::string languageName() {
    return CrossPromoManager::Language == LangsEnum::Ru ? "ru" : "en";
}

// The bare store field, without the suffix StoreLink adds. The reference leads into g and lives no
// longer than it.
const std::string& platformLink(const CrossPromoConfig::Game& g) {
    switch (CrossPromoManager::currentPlatform) {
    case CurrentPlatformEnum::Ios: return g.IOSMarketId;
    case CurrentPlatformEnum::Amazon: return g.AmazonMarketId;
    case CurrentPlatformEnum::Android: break;
    }
    return g.PlayMarketId;
}

} // namespace

CrossPromoManager* CrossPromoManager::Instance() {
    return s_instance.get();
}

void CrossPromoManager::Awake() {
    s_instance = this;
    // Hidden until there is a promotion to show, whoever prepared it.
    SetChildrenActive(false);
    // An earlier window of this run prepared the promotion already; this one shows it.
    if (CurrentPromo) return;
    BundleIdentifier = BuildSettings::bundle();
    StartDownloadRandomPromo();
}

void CrossPromoManager::OnDestroy() {
    // A newer window may have put itself here in its Awake; only the window still registered may
    // clear the entry.
    if (s_instance.get() == this) s_instance.reset();
    // Makes callbacks still on their way see a foreign generation and do nothing.
    ++m_generation;
}

void CrossPromoManager::SetChildrenActive(bool on) {
    for (engine::Transform* child : gameObject().transform().children()) child->gameObject().setActive(on);
}

std::shared_ptr<PromoObject> CrossPromoManager::StartDownloadRandomPromo() {
    // A new object instead of a cleared one, because ShowedPromo and pending picture callbacks may
    // still hold the old one.
    CurrentPromo = std::make_shared<PromoObject>();
    // What an earlier preparation still brings is for a promotion no longer wanted.
    stopAllRoutines();
    Prepare(++m_generation);
    return CurrentPromo;
}

void CrossPromoManager::Prepare(unsigned generation) {
    engine::Ref<CrossPromoManager> self(this);
    CrossPromoDocument::Load([self, generation](std::optional<CrossPromoConfig> config) {
        CrossPromoManager* m = self.get();
        // The window may be gone, or a later StartDownloadRandomPromo may have raised the number;
        // in both cases this document is not used.
        if (!m || m->m_generation != generation) return;
        if (!config) {
            if (m->EnableDebugMessage) engine::Log::info("cross-promotion: no document");
            m->SetChildrenActive(false);
            return;
        }
        // Shared with CrossPromoButton, which waits for it. It is assigned only when a document
        // came, so a failed load keeps the earlier one. Assigning ends the life of pointers that
        // Candidates gave out for the old value.
        cfg = std::move(config);
        m->Chosen(*cfg, generation);
    });
}

// The result points into config.Games, so config must outlive it and stay unchanged; a temporary
// would leave the pointers dangling. Without withShowCount the show limit is ignored, as the menu
// button wants it.
std::vector<const CrossPromoConfig::Game*> CrossPromoManager::Candidates(const CrossPromoConfig& config,
                                                                         bool withShowCount) {
    const std::string self = BuildSettings::bundle();
    std::vector<const CrossPromoConfig::Game*> out;
    for (const auto& g : config.Games) {
        if (withShowCount && !CanShowBundle(g.BundleId)) continue;
        if (g.BundleId == self || !g.Enabled || CheckBundle::IsAppInstaled(g.BundleId)) continue;
        // A game whose page could not be opened is not worth showing.
        const std::string link = StoreLink(g.PlayMarketId, g.AmazonMarketId, g.IOSMarketId);
        // The bare field is tested by itself, so a game with no entry for this store drops out
        // whatever the policy says of an empty link.
        if (platformLink(g).empty() || !LinkPolicy::Allows(link)) continue;
        out.push_back(&g);
    }
    return out;
}

// There are three outcomes: true with lang set for one match, true with lang null for none, and
// false for a duplicate, where lang still points at the first match. Callers therefore have to
// check both. With "EN" and "ru" listed and "en" wanted, the first entry is found.
bool CrossPromoManager::FindLang(const CrossPromoConfig::Game& game, const CrossPromoConfig::Game::Lang*& lang) {
    lang = nullptr;
    const std::string wanted = languageName();
    for (const auto& l : game.Langs) {
        if (lower(l.LangId) != wanted) continue;
        if (lang) return false;
        lang = &l;
    }
    return true;
}

// Featured games displace the rest: of five candidates with two featured, the draw is between
// those two. Null means that no candidate is left.
const CrossPromoConfig::Game* CrossPromoManager::ChooseGame(const CrossPromoConfig& config, engine::Random& random) {
    auto pool = Candidates(config, true);
    std::vector<const CrossPromoConfig::Game*> featured;
    for (const auto* g : pool)
        if (g->Featured) featured.push_back(g);
    if (!featured.empty()) pool = std::move(featured);
    if (pool.empty()) return nullptr;
    // Relies on range leaving out its upper bound: with three games the index has to be 0, 1 or 2.
    // The empty pool has been dealt with above.
    return pool[std::size_t(random.range(0, int(pool.size())))];
}

void CrossPromoManager::Chosen(const CrossPromoConfig& config, unsigned generation) {
    engine::Engine* e = engine::Engine::current();
    const CrossPromoConfig::Game* game = e ? ChooseGame(config, e->random()) : nullptr;
    const CrossPromoConfig::Game::Lang* lang = nullptr;
    if (game && !FindLang(*game, lang)) {
        if (EnableDebugMessage) engine::Log::error("cross-promotion: {} has more than one {} entry", game->BundleId, languageName());
        // FindLang left the first of the duplicates here; clearing it sends this case down the
        // same path as a missing language.
        lang = nullptr;
    }
    if (!game || !lang) {
        SetChildrenActive(false);
        return;
    }
    // The callbacks hold this pointer rather than reading CurrentPromo, so a late picture can
    // never land in the next promotion.
    auto promo = CurrentPromo;
    promo->Name = lang->Name;
    promo->Text = lang->Text;
    promo->PlayMarketId = game->PlayMarketId;
    promo->IOSMarketId = game->IOSMarketId;
    promo->AmazonMarketId = game->AmazonMarketId;
    promo->BundleId = game->BundleId;
    promo->ShowIcon = game->ShowIcon;
    if (EnableDebugMessage) engine::Log::info("Current promo: {}, showicon {}", promo->BundleId, promo->ShowIcon);
    engine::Ref<CrossPromoManager> self(this);
    // Asked when a picture arrives, not now: by then the window may be gone or another preparation
    // begun.
    auto still = [self, generation] {
        CrossPromoManager* m = self.get();
        return m && m->m_generation == generation;
    };
    if (game->ShowIcon && !lang->IconURL.empty())
        PromoPicture::Get(GetIconFilename(game->BundleId), lang->IconURL,
                          [promo, still](std::shared_ptr<const engine::Image> icon) {
                              if (icon && still())
                                  promo->Icon = std::make_shared<const engine::Image>(engine::resizePointSampled(*icon, 64, 64));
                          });
    // Format is read once per preparation; changing it later affects only the next promotion.
    const std::string& url = Format == FormatEnum::Landscape ? lang->PictureLandscapeURL : lang->PicturePortraitURL;
    PromoPicture::Get(GetTextureFilename(game->BundleId), url, [promo, still](std::shared_ptr<const engine::Image> picture) {
        if (picture && still()) promo->Texture = std::move(picture);
    });
}

// Does nothing while the promotion is incomplete. The order matters: ShowPromo saves the object in
// ShowedPromo and counts the view before StartDownloadRandomPromo replaces CurrentPromo and draws
// again, so a game that has just reached its limit is not drawn.
void CrossPromoManager::Show() {
    if (!CurrentPromo || !CurrentPromo->IsLoaded()) return;
    ShowPromo(CurrentPromo);
    StartDownloadRandomPromo();
}

void CrossPromoManager::ShowPromo(const std::shared_ptr<PromoObject>& promo) {
    ShowedPromo = promo;
    if (engine::UiImage* image = TargetImage.get()) {
        image->setPreserveAspect(false);
        image->setSprite(engine::Sprite::fromImage("crosspromo_" + promo->BundleId, promo->Texture));
    }
    if (engine::Text* name = GameName.get()) name->setText(promo->Name);
    if (engine::Text* desc = GameDesc.get()) desc->setText(promo->Text);
    SetChildrenActive(true);
    DeltaBundleShowedCount(promo->BundleId, 1);
}

void CrossPromoManager::ExecuteCurrentURL() {
    if (ShowedPromo) {
        // Adds the whole limit at once. The sum is capped, so whatever the count was it ends at
        // DEFAULT_SHOW_COUNT, and CanShowBundle refuses the game from then on.
        DeltaBundleShowedCount(ShowedPromo->BundleId, DEFAULT_SHOW_COUNT);
        ExecutePromoURL(*ShowedPromo);
    }
    CloseCurrentWindow();
}

void CrossPromoManager::CloseCurrentWindow() {
    SetChildrenActive(false);
}

std::string CrossPromoManager::StoreLink(const std::string& play, const std::string& amazon, const std::string& ios) {
    switch (currentPlatform) {
    // An empty id stays empty; with the suffix added it would look like a link.
    case CurrentPlatformEnum::Android: return play.empty() ? std::string() : play + kUtmSuffix;
    case CurrentPlatformEnum::Amazon: return amazon;
    case CurrentPlatformEnum::Ios: return ios;
    }
    return {};
}

void CrossPromoManager::ExecutePromoURL(const PromoObject& promo) {
    const std::string link = StoreLink(promo.PlayMarketId, promo.AmazonMarketId, promo.IOSMarketId);
    engine::Log::info("Opening URL = {}", link);
    // The opener holds the link to the link policy before the system sees it.
    MyOpenURL::Current().OpenURL(link);
}

std::string CrossPromoManager::GetBundleKey(const std::string& bundleId) {
    return PREFS_SHOWED_KEY_PREFIX + bundleId;
}

int CrossPromoManager::GetBundleShowedCount(const std::string& bundleId) {
    engine::Engine* e = engine::Engine::current();
    const int count = e ? e->settings().getInt(GetBundleKey(bundleId), 0) : 0;
    // A negative stored value counts as zero, so it cannot earn a game extra views.
    return std::max(0, count);
}

bool CrossPromoManager::CanShowBundle(const std::string& bundleId) {
    return GetBundleShowedCount(bundleId) < DEFAULT_SHOW_COUNT;
}

void CrossPromoManager::DeltaBundleShowedCount(const std::string& bundleId, int delta) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    // Keeps the stored count between 0 and DEFAULT_SHOW_COUNT, whatever the sign or size of delta.
    const int count = std::max(0, std::min(GetBundleShowedCount(bundleId) + delta, DEFAULT_SHOW_COUNT));
    e->settings().setInt(GetBundleKey(bundleId), count);
    e->settings().save();
}

// The id becomes part of a file name, so an unsafe one yields an empty name. The id "com.a" gives
// "crosspromo_com.a.jpg" here and "icon_com.a.jpg" from GetIconFilename; the prefixes keep a
// game's two pictures apart.
std::string CrossPromoManager::GetTextureFilename(const std::string& bundleId) {
    return IsSafeBundleId(bundleId) ? "crosspromo_" + bundleId + ".jpg" : std::string();
}

std::string CrossPromoManager::GetIconFilename(const std::string& bundleId) {
    return IsSafeBundleId(bundleId) ? "icon_" + bundleId + ".jpg" : std::string();
}

} // namespace Lumoret::CrossPromo
