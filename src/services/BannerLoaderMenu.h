#pragma once

#include "services/BannerLoader.h"

struct EventUILoaded;

/// The banner of the main menu: a second after the menu comes up it asks for the content
/// server's lists and shows a banner in the menu's corner; ten seconds without one close it.
class BannerLoaderMenu : public BannerLoader {
public:
    static BannerLoaderMenu* Instance() { return s_instance.get(); }
    /// Seconds before the banner is looked for, and before the search gives up.
    float startDelay = 1, closeDelay = 10;
    /// Placed in a scene whose interface is up already (the menu): no loaded message to wait for.
    bool startsLoaded = false;

    /// Hides the big backdrop and the small picture.
    void HideAll();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void onUiLoaded(const EventUILoaded&);
    static inline engine::Ref<BannerLoaderMenu> s_instance;
    float m_clock = 0;
    bool m_started = false, m_closeChecked = false;
};
