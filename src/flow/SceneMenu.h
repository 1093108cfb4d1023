#pragma once

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Canvas.h"

#include <memory>

/// What the menu's interface root asks of the ads, the wallet and the slot saves; none until
/// those services install one, and then the banner and the cross-promotion are skipped.
class MenuRootServices {
public:
    virtual ~MenuRootServices() = default;
    /// The privacy metadata "privacy" / "mode" = "none"; false when the ads service refused it.
    virtual bool SetPrivacyMetadata() = 0;
    virtual bool NoAds() = 0;
    /// Shows the banner of the first provider that has one loaded; false when none has.
    virtual bool ShowLoadedBanner() = 0;
    virtual void HideBanner() = 0;
    /// -1 when no slot is current.
    virtual int CurrentSlot() = 0;
    virtual void ShowCrossPromo() = 0;
};

/// The root of the menu's interface scene.
class SceneMenu : public engine::Component {
public:
    static SceneMenu* instance() { return s_instance.get(); }
    static void SetServices(std::shared_ptr<MenuRootServices> services);

    /// The main panel, initialised when the root is created.
    engine::Ref<engine::GameObject> panelMenu;
    /// The scene's injection context, kept inactive until the interface is in; switching it on
    /// runs its installers and injects the scene.
    engine::Ref<engine::GameObject> Context;
    engine::Ref<engine::GameObject> bannerUnderlay;
    bool isQuitting = false;

    static int TotalTimesMainMenuIsLoaded();
    static void TotalTimesMainMenuIsLoaded(int value);

    /// The canvas the backdrop enables once it decides how the menu comes up.
    engine::Canvas* canvas() const;
    void CloseBanner();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isQuitting = true; }

private:
    void OnUILoaded(const EventUILoaded&);
    engine::Routine StartRoutine();
    static engine::Ref<SceneMenu> s_instance;
};
