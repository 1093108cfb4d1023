/*
 * Brings up the menu root: Awake publishes the instance, initialises the main panel and hides the
 * canvas, then Start launches the banner routine. The interface-loaded event switches the
 * injection context on. Services are looked up at each use and may be null, which skips the ad
 * steps but still counts the menu load.
 */
#include "flow/SceneMenu.h"
#include "flow/UpdatePrompt.h"

#include "flow/PanelMenu.h"

#include "core/Events.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/settings/SettingsStore.h"

engine::Ref<SceneMenu> SceneMenu::s_instance;

namespace {
std::shared_ptr<MenuRootServices>& services() {
    static std::shared_ptr<MenuRootServices> s;
    return s;
}
constexpr const char* kMenuLoads = "TotalTimesMainMenuIsLoaded";
} // namespace

engine::Canvas* SceneMenu::canvas() const {
    return gameObject().getComponent<engine::Canvas>();
}

void SceneMenu::SetServices(std::shared_ptr<MenuRootServices> s) {
    services() = std::move(s);
}

int SceneMenu::TotalTimesMainMenuIsLoaded() {
    engine::Engine* e = engine::Engine::current();
    // Without a running engine the count reads as 0, and the setter drops its write.
    return e ? e->settings().getInt(kMenuLoads, 0) : 0;
}

void SceneMenu::TotalTimesMainMenuIsLoaded(int value) {
    if (engine::Engine* e = engine::Engine::current()) e->settings().setInt(kMenuLoads, value);
}

void SceneMenu::Awake() {
    s_instance = this;
    if (engine::GameObject* p = panelMenu.get())
        if (PanelMenu* menu = p->getComponent<PanelMenu>()) menu->Init();
    Events::instance().AddListener<EventUILoaded>(this, &SceneMenu::OnUILoaded);
    if (MenuRootServices* s = services().get())
        if (!s->SetPrivacyMetadata()) engine::Log::error("ads service refused the privacy metadata");
    // Hidden until the backdrop decides how the menu comes up.
    if (engine::Canvas* c = canvas()) c->setEnabled(false);
}

void SceneMenu::Start() {
    // Once a run, the cross-promotion document may ask the player to update.
    UpdatePrompt::Start();
    startRoutine(StartRoutine());
}

void SceneMenu::OnUILoaded(const EventUILoaded&) {
    if (engine::GameObject* c = Context.get()) c->setActive(true);
}

engine::Routine SceneMenu::StartRoutine() {
    MenuRootServices* s = services().get();
    if (s && !s->NoAds()) {
        s->ShowLoadedBanner();
        co_await engine::waitSeconds(0.5f);
        // Fetched again because SetServices may have replaced or cleared the services during the
        // half-second wait.
        s = services().get();
        // The count is raised only below, so the first menu load sees 0 and shows no promotion;
        // the second sees 1 and may.
        if (s && TotalTimesMainMenuIsLoaded() > 0 && s->CurrentSlot() != -1) s->ShowCrossPromo();
    }
    TotalTimesMainMenuIsLoaded(TotalTimesMainMenuIsLoaded() + 1);
}

void SceneMenu::CloseBanner() {
    if (engine::GameObject* u = bannerUnderlay.get()) u->setActive(false);
    if (MenuRootServices* s = services().get()) s->HideBanner();
}

void SceneMenu::OnDestroy() {
    // A newer menu may already have registered itself in Awake; its instance must survive this
    // one's destruction.
    if (s_instance.get() == this) s_instance.reset();
    if (isQuitting) return;
    CloseBanner();
    Events::instance().RemoveListener<EventUILoaded>(this, &SceneMenu::OnUILoaded);
}
