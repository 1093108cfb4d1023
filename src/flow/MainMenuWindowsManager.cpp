/*
 * Shows menu panels by switching their objects on and off, with the object's name as the key.
 * Awake publishes the instance and caches the canvas groups, which must be in place before Start,
 * as Start reaches OpenPanel through GoMain. Opening a panel walks the list once, so the target
 * opens and the others close in the same pass, while a routine raises the alpha over time.
 * Visibility queries read the objects' active state, so they also notice changes made without the
 * manager.
 */
#include "flow/MainMenuWindowsManager.h"

#include "flow/UIWindow.h"

#include "core/SoundManager.h"

#include "engine/log/Log.h"
#include "engine/objects/Transform.h"

std::string MainMenuWindowsManager::NeedWindowOpen;
engine::Ref<MainMenuWindowsManager> MainMenuWindowsManager::s_instance;

namespace {
// A function-local static is built at first use, so the query can be set before a manager exists
// and outlasts each of them.
std::function<bool()>& adOnScreen() {
    static std::function<bool()> query;
    return query;
}
} // namespace

void MainMenuWindowsManager::SetAdOnScreen(std::function<bool()> query) {
    adOnScreen() = std::move(query);
}

void MainMenuWindowsManager::Awake() {
    s_instance = this;
    for (auto& p : PanelsList)
        if (engine::GameObject* o = p.Panel.get()) p.canvasGroup = o->getComponent<engine::CanvasGroup>();
}

void MainMenuWindowsManager::Start() {
    for (auto& p : PanelsList) {
        engine::GameObject* o = p.Panel.get();
        UIWindow* w = o ? o->getComponent<UIWindow>() : nullptr;
        // A panel without a UIWindow stays in PanelsList but gets no per-frame step.
        if (!w) continue;
        w->OnInitializeFromWindowManager();
        UIWindowList.emplace_back(w);
    }
    CloseAllPanels(true);
    GoMain();
    if (SoundManager* s = SoundManager::instance()) s->PlayMainMenuMusic();
    NeedWindowOpen.clear();
}

void MainMenuWindowsManager::Update() {
    // By index: a window's step may open another window, which never adds to the list.
    for (std::size_t i = 0; i < UIWindowList.size(); ++i)
        if (UIWindow* w = UIWindowList[i].get()) w->ManualUpdate();
}

void MainMenuWindowsManager::OnDestroy() {
    // A manager that has been replaced must not clear the reference to its successor.
    if (s_instance.get() == this) s_instance.reset();
}

MainMenuUiPanel* MainMenuWindowsManager::OpenPanel(const std::string& panelId, bool closeAllOtherPanels,
                                                   bool /*fadeOut*/, bool force) {
    if (panelId.empty()) return nullptr;
    MainMenuUiPanel* target = GetPanelById(panelId);
    if (!target) {
        engine::Log::error("Current panel by ID: {} is null", panelId);
        return nullptr;
    }
    // The target's companions are looked up before any state changes, as the list is walked.
    const MainMenuUiPanel targetCopy = *target;
    for (std::size_t i = 0; i < PanelsList.size(); ++i) {
        MainMenuUiPanel& p = PanelsList[i];
        engine::GameObject* o = p.Panel.get();
        if (!o) continue;
        // Names may repeat: each panel so named opens, and m_current ends at the last of them.
        if (o->name() == panelId) {
            if (p.isMainPanel) {
                if (engine::CanvasGroup* g = p.canvasGroup.get()) g->setAlpha(1);
            } else {
                startRoutine(FadeIn(panelId));
            }
            p.PanelState(true, force);
            OnWindowOpenEvent.invoke(panelId);
            m_current = int(i);
        } else if (closeAllOtherPanels) {
            // A companion opens instead of closing, and listeners hear the target's id again, not
            // the companion's, so one call can raise the event several times.
            if (targetCopy.HasCompanion(o)) {
                p.PanelState(true, force);
                OnWindowOpenEvent.invoke(panelId);
            } else {
                p.PanelState(false, force);
            }
        }
    }
    return target;
}

void MainMenuWindowsManager::CloseWindow(const std::string& name) {
    // Forced, so it also closes a panel that IgnoreHidding protects; m_current stays as it was.
    ForPanelById(name, [](MainMenuUiPanel& p) { p.PanelState(false, true); });
}

void MainMenuWindowsManager::CloseAllPanels(bool force) {
    for (auto& p : PanelsList)
        p.PanelState(false, force);
}

void MainMenuWindowsManager::GoMain() {
    // The OpenPanel call below is unforced and would leave IgnoreHidding panels open, so a forced
    // pass comes first.
    CloseAllPanels(true);
    OpenPanel("MainMenu", true, false, false);
}

MainMenuUiPanel* MainMenuWindowsManager::GetPanelById(const std::string& id) {
    // The pointer leads into PanelsList and holds only until that vector is changed.
    for (auto& p : PanelsList)
        if (p.Panel.get() && p.GetPanelId() == id) return &p;
    engine::Log::error("Cant find ui panel by name: {}", id);
    return nullptr;
}

void MainMenuWindowsManager::ForPanelById(const std::string& id,
                                          const std::function<void(MainMenuUiPanel&)>& callback) {
    for (auto& p : PanelsList)
        if (p.Panel.get() && p.GetPanelId() == id) callback(p);
}

void MainMenuWindowsManager::ForEachPanel(const std::function<void(engine::GameObject*)>& callback) {
    // The callback receives null for a panel whose object is gone.
    for (auto& p : PanelsList)
        callback(p.Panel.get());
}

MainMenuUiPanel* MainMenuWindowsManager::GetCurrentPanel() {
    if (m_current < 0 || m_current >= int(PanelsList.size())) return nullptr;
    return &PanelsList[std::size_t(m_current)];
}

bool MainMenuWindowsManager::IsWindowVisible(const std::string& name) {
    for (auto& p : PanelsList)
        if (p.Panel.get() && p.GetPanelId() == name) return p.GetPanelState();
    return false;
}

bool MainMenuWindowsManager::IsOnlyMainPanelsVisible() const {
    for (const auto& p : PanelsList)
        if (!p.isMainPanel && p.GetPanelState()) return false;
    // An unset query counts as no advertisement; calling an empty std::function would throw.
    return !(adOnScreen() && adOnScreen()());
}

void MainMenuWindowsManager::ToggleWindowProcessing(bool on) {
    MainMenuWindowsManager* m = Instance();
    if (!m) return;
    if (engine::Transform* t = m->transform().find("WindowProcessing")) t->gameObject().setActive(on);
}

// The id is taken by value because the routine outlives the call that started it.
engine::Routine MainMenuWindowsManager::FadeIn(std::string panelId) {
    MainMenuUiPanel* found = nullptr;
    for (auto& p : PanelsList)
        if (p.Panel.get() && p.GetPanelId() == panelId) {
            found = &p;
            break;
        }
    if (!found) co_return;
    // The routine keeps its own Ref and asks it again after each wait, since the canvas group may
    // be destroyed between two steps.
    engine::Ref<engine::CanvasGroup> group = found->canvasGroup;
    engine::CanvasGroup* g = group.get();
    if (!g) co_return;
    g->setAlpha(0);
    while (true) {
        g = group.get();
        if (!g) co_return;
        if (g->alpha() >= 1) break;
        co_await engine::waitSeconds(0.01f);
        if (!(g = group.get())) co_return;
        // From 0 this takes 17 steps: 16 reach 0.96 and the 17th 1.02, which the last line brings
        // back to 1.
        g->setAlpha(g->alpha() + 0.06f);
    }
    g->setAlpha(1);
}
