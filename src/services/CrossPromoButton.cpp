/*
 * Fills a menu button with one promoted game and opens that game's store page on a tap. Start
 * launches a routine that waits for the manager's shared cfg, picks a candidate and hands it to
 * SetPromo; the icon request made there ends in IconReady, where the button becomes visible. A tap
 * goes through OnClick, which writes a flag to the settings, and the choosing routine passes over
 * games that carry it.
 */
#include "services/CrossPromoButton.h"

#include "services/CrossPromoManager.h"
#include "services/MyOpenURL.h"
#include "services/PromoPicture.h"

#include "core/PlatformBuildSettings.h"

#include "engine/app/Engine.h"
#include "engine/assets/DownloadedPicture.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <utility>

namespace Lumoret::CrossPromo {

namespace {
void setActive(engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
} // namespace

void CrossPromoButton::Start() {
    startRoutine(UpdateCrossPromoButton());
}

engine::Routine CrossPromoButton::UpdateCrossPromoButton() {
    setActive(gameButton, false);
    PlatformBuildSettings* settings = PlatformBuildSettings::Instance();
    if (!settings || !settings->IsFeatureEnabled(FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU)) co_return;
    // There is no time limit: while no document has been loaded, the routine checks once a frame
    // and the button stays hidden.
    while (!CrossPromoManager::cfg)
        co_await engine::nextFrame();
    engine::Engine* e = engine::Engine::current();
    if (!e) co_return;
    // The pointers lead into cfg and hold only until it is replaced. No co_await follows, so the
    // routine is done with them before it yields again.
    const auto candidates = CrossPromoManager::Candidates(*CrossPromoManager::cfg, false);
    // The first featured game in document order wins without a draw; the shuffle matters only when
    // each featured one has been tapped or there is none.
    for (const auto* g : candidates)
        if (g->Featured && !IsPlayerClickedOnPromoGame(g->BundleId)) {
            SetPromo(*g);
            co_return;
        }
    // A shuffle: a fresh random key per game.
    std::vector<std::pair<float, const CrossPromoConfig::Game*>> keyed;
    // Keys are drawn before sorting so that comparisons stay consistent: keys 0.7, 0.2 and 0.5 for
    // A, B and C give the order B, C, A.
    for (const auto* g : candidates) keyed.emplace_back(e->random().value(), g);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, g] : keyed)
        if (!IsPlayerClickedOnPromoGame(g->BundleId)) {
            SetPromo(*g);
            co_return;
        }
}

void CrossPromoButton::SetPromo(const CrossPromoConfig::Game& newPromo) {
    // A copy, because IconReady and OnClick read it later, when cfg may hold another document.
    game = newPromo;
    const CrossPromoConfig::Game::Lang* lang = nullptr;
    // Two entries for the language give false, no entry gives a null lang; either way the button
    // stays hidden.
    if (!CrossPromoManager::FindLang(*game, lang) || !lang) return;
    if (engine::Text* name = gameName.get()) name->setText(lang->Name);
    engine::Ref<CrossPromoButton> self(this);
    PromoPicture::Get(CrossPromoManager::GetIconFilename(game->BundleId), lang->IconURL,
                      [self](std::shared_ptr<const engine::Image> icon) {
                          if (CrossPromoButton* b = self.get()) b->IconReady(std::move(icon));
                      });
}

void CrossPromoButton::IconReady(std::shared_ptr<const engine::Image> icon) {
    if (!icon || !game) {
        engine::Log::info("cross-promotion button: no icon");
        return;
    }
    Icon = std::make_shared<const engine::Image>(engine::resizePointSampled(*icon, 64, 64));
    if (engine::UiImage* image = gameIcon.get()) image->setSprite(engine::Sprite::fromImage("icon_" + game->BundleId, Icon));
    setActive(gameButton, true);
    setActive(glowEffectObject, false);
    startRoutine(Glow());
}

// The glow is on from 4 to 5.5 seconds after the button appears, once per icon.
engine::Routine CrossPromoButton::Glow() {
    co_await engine::waitSeconds(4.0f);
    setActive(glowEffectObject, true);
    co_await engine::waitSeconds(1.5f);
    setActive(glowEffectObject, false);
}

void CrossPromoButton::OnClick() {
    if (!game) return;
    const std::string link = CrossPromoManager::StoreLink(game->PlayMarketId, game->AmazonMarketId, game->IOSMarketId);
    engine::Log::info("Opening URL: {}", link);
    MyOpenURL::Current().OpenURL(link);
    SetPromoGameAsClickedOnButton(game->BundleId);
    setActive(gameButton, false);
}

bool CrossPromoButton::IsPlayerClickedOnPromoGame(const std::string& BundleId) {
    engine::Engine* e = engine::Engine::current();
    return e && e->settings().getInt(kClickedKeyPrefix + BundleId, 0) == 1;
}

void CrossPromoButton::SetPromoGameAsClickedOnButton(const std::string& BundleId) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    e->settings().setInt(kClickedKeyPrefix + BundleId, 1);
    e->settings().save();
}

} // namespace Lumoret::CrossPromo
