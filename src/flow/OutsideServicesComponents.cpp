/*
 * Registers a loader for each component name; a loader adds its component to the object being read
 * and joins the component's members, buttons and settings to the layout's attributes. The names
 * have to be registered before a layout that uses them is read. At the end two static hooks of
 * PanelShare are filled, through which the share window reaches the save manager's screenshot and
 * the application's pause.
 */
#include "flow/OutsideServicesComponents.h"

#include "flow/SaveManager.h"

#include "services/BannerLoaderMenu.h"
#include "services/OpenUrlInHref.h"
#include "services/PanelOtherApps.h"
#include "services/PanelOtherAppsSlotTemplate.h"
#include "services/PanelShare.h"

#include "base/MApplication.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;

void RegisterOutsideServicesComponents() {
    engine::UiLayout::registerComponent("PanelOtherApps", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelOtherApps>();
        linkObject(c, p, "template", &PanelOtherApps::template_);
        linkRef(c, p, "content", &PanelOtherApps::content);
        linkObject(c, p, "txtNotWork", &PanelOtherApps::txtNotWork);
        linkButton(c, p, "Close", &PanelOtherApps::Hide);
        // The component's own value is passed as the fallback, so a layout without the attribute
        // keeps the default.
        p->rowHeight = c.number("rowHeight", p->rowHeight);
    });
    engine::UiLayout::registerComponent("PanelOtherAppsSlotTemplate", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<PanelOtherAppsSlotTemplate>();
        linkRef(c, s, "ImageIcon", &PanelOtherAppsSlotTemplate::ImageIcon);
        linkObject(c, s, "ImageIconLoad", &PanelOtherAppsSlotTemplate::ImageIconLoad);
        linkRef(c, s, "TextName", &PanelOtherAppsSlotTemplate::TextName);
        linkRef(c, s, "TextDescription", &PanelOtherAppsSlotTemplate::TextDescription);
        linkRef(c, s, "TextCost", &PanelOtherAppsSlotTemplate::TextCost);
        linkButton(c, s, "Button", &PanelOtherAppsSlotTemplate::BtnClick);
    });
    engine::UiLayout::registerComponent("PanelShare", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelShare>();
        linkRef(c, p, "Main", &PanelShare::Main);
        linkRef(c, p, "Title", &PanelShare::Title);
        linkRef(c, p, "Picture", &PanelShare::Picture);
        linkRef(c, p, "Saved", &PanelShare::Saved);
        linkButton(c, p, "Share", &PanelShare::Buttonshare);
        linkButton(c, p, "Close", &PanelShare::CloseWindow);
    });
    engine::UiLayout::registerComponent("BannerLoaderMenu", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<BannerLoaderMenu>();
        // These members are reached through the base class BannerLoader, although the object added
        // is a BannerLoaderMenu.
        linkObject(c, b, "PanelBanner", &BannerLoader::PanelBanner);
        linkObject(c, b, "PanelBannerBig", &BannerLoader::PanelBannerBig);
        linkObject(c, b, "ImageBannerBigBack", &BannerLoader::ImageBannerBigBack);
        linkRef(c, b, "ImageBannerSmall", &BannerLoader::ImageBannerSmall);
        linkRef(c, b, "ImageBannerBig", &BannerLoader::ImageBannerBig);
        // The small banner opens the big one; the big one opens the store page; its backdrop or X closes it.
        engine::Ref<BannerLoaderMenu> ref(b);
        // The operation is a plain function pointer, so only lambdas without captures fit and the
        // banner is handed in as an argument. Capturing c by reference works because the helper is
        // used only while this loader runs; the click listeners live longer and therefore copy ref
        // and op.
        auto on = [&c, ref](const char* attribute, void (*op)(BannerLoaderMenu&)) {
            // A layout may leave out any of the four buttons.
            if (!c.has(attribute)) return;
            c.link(attribute, [ref, op](engine::GameObject& o) {
                // The listener is persistent, so an ordinary removeAllListeners leaves it in
                // place; an object without a Button gets none.
                if (auto* button = o.getComponent<engine::Button>())
                    button->onClick.addPersistentListener([ref, op] {
                        // A click after the banner component is gone does nothing.
                        if (BannerLoaderMenu* self = ref.get()) op(*self);
                    });
            });
        };
        on("SmallButton", [](BannerLoaderMenu& m) { m.ShowBigBanner(); });
        on("BigButton", [](BannerLoaderMenu& m) { m.ClickBanner(); });
        on("BackButton", [](BannerLoaderMenu& m) { m.ShowInMenu(); });
        on("CloseButton", [](BannerLoaderMenu& m) { m.ShowInMenu(); });
        b->nextScene = std::string(c.text("nextScene", ""));
        // With no attributes given, the banner is shown and does not start loaded, and both delays
        // keep the values the component was built with.
        b->ShowBanner = c.flag("ShowBanner", true);
        b->startDelay = c.number("startDelay", b->startDelay);
        b->closeDelay = c.number("closeDelay", b->closeDelay);
        b->startsLoaded = c.flag("startsLoaded", false);
    });
    // No attributes are read here, so adding the component is all its loading takes.
    engine::UiLayout::registerComponent("OpenUrlInHref", [](UiLoadContext& c) { c.object.addComponent<OpenUrlInHref>(); });

    // The share window's screenshot is the island's; closing it lets the game run again.
    PanelShare::takeScreenShot = [](std::function<void(const engine::Image&)> done) {
        // The hook is set once but may be called at different times, so the engine and the save
        // manager are looked up at each call. If either is absent no screenshot is started and
        // done is not called.
        engine::Engine* e = engine::Engine::current();
        SaveManager* save = e ? e->findObjectOfType<SaveManager>() : nullptr;
        if (save) save->startRoutine(save->TakeScreenShot(std::move(done), 2));
    };
    // This only lifts the pause; nothing here sets it.
    PanelShare::resumeGame = [] { MApplication::pause(false); };
}
