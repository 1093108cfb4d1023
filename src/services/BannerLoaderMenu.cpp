/*
 * Drives the base loader from a clock that counts real seconds. Start registers the instance,
 * picks the manager and asks for the lists; Update then calls Show once and later makes one check
 * that closes if nothing is up.
 */
#include "services/BannerLoaderMenu.h"

#include "services/BannerManager.h"
#include "services/OtherAppManager.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"

void BannerLoaderMenu::Start() {
    s_instance = this;
    if (!bannerManager) bannerManager = &BannerManager::Instance();
    // present calls ShowInMenu only with this flag on; otherwise it goes on to ContinueLoad.
    if (startsLoaded) _gameLoaded = true;
    Events::instance().AddListener(this, &BannerLoaderMenu::onUiLoaded);
    // The lists are asked for once per run, on a worker; without a server nothing is asked.
    BannerManager::Instance().Start();
    OtherAppManager::instance().Start();
}

void BannerLoaderMenu::onUiLoaded(const EventUILoaded&) {
    _gameLoaded = true;
}

void BannerLoaderMenu::Update() {
    m_clock += engine().time().unscaledDeltaTime();
    if (!m_started && m_clock >= startDelay) {
        m_started = true;
        Show();
    }
    // Counted from the start delay: with 1 and 10, Show runs at 1 second and this check at 11.
    if (m_started && !m_closeChecked && m_clock >= startDelay + closeDelay) {
        m_closeChecked = true;
        if (!isShow) CloseBanner();
    }
    BannerLoader::Update();
}

void BannerLoaderMenu::HideAll() {
    if (engine::GameObject* back = ImageBannerBigBack.get()) back->setActive(false);
    if (engine::UiImage* small = ImageBannerSmall.get()) small->gameObject().setActive(false);
}

void BannerLoaderMenu::OnDestroy() {
    Events::instance().RemoveListener(this, &BannerLoaderMenu::onUiLoaded);
    // A newer menu may have taken the slot already, and its entry must stay.
    if (s_instance.get() == this) s_instance.reset();
}
