#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

class BannerManager;
struct EventsBannerError;
struct MyBanner;
namespace engine {
class GameObject;
class UiImage;
} // namespace engine

/// Puts up one random banner of the maker's games: a small one, and a big one over a backdrop
/// when the small one is tapped. It waits for the banner list only as long as the list may still
/// come and never past its time-out: without a server, after a failed list or when the time is
/// up it moves on at once, to the next scene when it has one.
class BannerLoader : public engine::Component {
public:
    BannerManager* bannerManager = nullptr;
    engine::Ref<engine::GameObject> PanelBanner, PanelBannerBig, ImageBannerBigBack, LogoBack;
    engine::Ref<engine::UiImage> ImageBannerSmall, ImageBannerBig;
    MyBanner* thisBanner = nullptr;
    bool ShowBanner = true;
    bool isShow = false;
    std::string nextScene = "Menu";
    /// Longest wait for the list and the picture, in seconds of real time (a setting).
    float timeOut = 10;

    void Show();
    void CloseBanner();
    void ContinueLoad();
    void ShowInMenu();
    void ShowBigBanner();
    void ClickBanner();

    bool noBanner() const { return _noBanner; }
    bool waiting() const { return m_waiting; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    bool _noBanner = true;
    bool _gameLoaded = false;

private:
    void onBannerError(const EventsBannerError&);
    void present();
    void skip();
    void hidePanels();

    bool m_listening = false;
    bool m_waiting = false;
    bool m_loadingPicture = false;
    bool m_moved = false; ///< the next scene has been asked for
    float m_waited = 0;
};
