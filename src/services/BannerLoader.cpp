/*
 * Waits frame by frame for the banner list and then for one picture, and ends by putting the
 * banner up or by moving on. Show starts the wait, and Update polls the manager, picks a banner
 * and asks for its picture. Success goes through present; an empty list, a failed picture or the
 * time-out goes through CloseBanner. Both ends can reach skip, which loads nextScene.
 */
#include "services/BannerLoader.h"

#include "services/BannerManager.h"
#include "services/MyOpenURL.h"

#include "core/Events.h"
#include "core/QvEvents.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"

void BannerLoader::OnEnable() {
    if (m_listening) return;
    m_listening = true;
    Events::instance().AddListener(this, &BannerLoader::onBannerError);
}

void BannerLoader::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    Events::instance().RemoveListener(this, &BannerLoader::onBannerError);
}

void BannerLoader::onBannerError(const EventsBannerError&) {
    engine::Log::error("BannerLoader Error");
    // The wait is not ended here: Update sees that the manager has finished without a list and
    // closes.
    _noBanner = true;
}

void BannerLoader::hidePanels() {
    if (engine::GameObject* p = PanelBanner.get()) p->setActive(false);
    if (engine::GameObject* p = PanelBannerBig.get()) p->setActive(false);
}

void BannerLoader::Show() {
    if (!ShowBanner) return CloseBanner();
    isShow = false;
    hidePanels();
    if (!bannerManager) return;
    // Raised only with a manager set, because Update dereferences the pointer while this flag is
    // on.
    m_waiting = true;
    m_waited = 0;
}

void BannerLoader::Update() {
    if (!m_waiting || m_loadingPicture) {
        // List and picture share one clock: with timeOut 10, a list that took 7 seconds leaves the
        // picture 3.
        if (m_waiting) m_waited += engine().time().unscaledDeltaTime();
        if (m_waiting && m_waited > timeOut) {
            m_waiting = m_loadingPicture = false;
            CloseBanner();
        }
        return;
    }
    m_waited += engine().time().unscaledDeltaTime();
    BannerManager& manager = *bannerManager;
    // No list will come (no server, a failed list) or it took too long: on without a banner.
    if (!manager.isInit && (manager.finished() || m_waited > timeOut)) {
        m_waiting = false;
        CloseBanner();
        return;
    }
    if (!manager.isInit) return;
    thisBanner = manager.GetBanner();
    if (!thisBanner) {
        m_waiting = false;
        CloseBanner();
        return;
    }
    // IsLoading means the picture has arrived, so a banner loaded earlier is shown without another
    // request.
    if (thisBanner->IsLoading) return present();
    m_loadingPicture = true;
    engine::Ref<BannerLoader> self(this);
    manager.LoadImage(*thisBanner, [self] {
        BannerLoader* loader = self.get();
        // The time-out clears m_loadingPicture, so a picture that comes later cannot reopen a
        // closed banner.
        if (!loader || !loader->m_loadingPicture) return;
        loader->m_loadingPicture = false;
        if (loader->thisBanner && loader->thisBanner->IsLoading)
            loader->present();
        else {
            loader->m_waiting = false;
            loader->CloseBanner();
        }
    });
}

void BannerLoader::present() {
    m_waiting = false;
    isShow = true;
    hidePanels();
    if (ImageBannerSmall.get()) {
        for (engine::UiImage* image : {ImageBannerSmall.get(), ImageBannerBig.get()})
            if (image) {
                image->setSprite(thisBanner->appSprite);
                image->setPreserveAspect(true);
                image->setColour({1, 1, 1, 1});
            }
    }
    // Must come before ShowInMenu, which returns at once while _noBanner is set.
    _noBanner = false;
    if (_gameLoaded)
        ShowInMenu();
    else
        ContinueLoad();
}

void BannerLoader::CloseBanner() {
    hidePanels();
    gameObject().setActive(true);
    skip();
}

void BannerLoader::ContinueLoad() {
    skip();
}

void BannerLoader::skip() {
    // An empty nextScene means staying in this scene; m_moved keeps repeated closes from asking
    // for the scene twice.
    if (nextScene.empty() || m_moved) return;
    m_moved = true;
    engine().scenes().loadSceneAsync(nextScene, engine::LoadSceneMode::Single);
}

void BannerLoader::ShowInMenu() {
    if (_noBanner) return;
    if (engine::GameObject* p = PanelBanner.get()) p->setActive(true);
    if (engine::GameObject* p = PanelBannerBig.get()) p->setActive(true);
    if (engine::GameObject* back = ImageBannerBigBack.get()) back->setActive(false);
    if (engine::UiImage* small = ImageBannerSmall.get()) small->gameObject().setActive(true);
}

void BannerLoader::ShowBigBanner() {
    if (engine::GameObject* back = ImageBannerBigBack.get()) back->setActive(true);
    if (engine::UiImage* small = ImageBannerSmall.get()) small->gameObject().setActive(false);
}

void BannerLoader::ClickBanner() {
    if (thisBanner) MyOpenURL::Current().OpenURL(thisBanner->bannerURL);
}
