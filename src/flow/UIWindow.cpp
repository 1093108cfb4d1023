/*
 * Lets a window drive itself through the shared manager, which knows it by its object name. The
 * manager's open event carries a name, and a window runs its opening hook only when that name is
 * its own; the closing hook hangs on OnDisable instead.
 */
#include "flow/UIWindow.h"

#include "flow/MainMenuWindowsManager.h"

#include "engine/objects/GameObject.h"

void UIWindow::OpenWindow() {
    if (MainMenuWindowsManager* m = MainMenuWindowsManager::Instance()) m->OpenWindow(gameObject().name());
}

void UIWindow::OpenWindowWithoutClosingAll() {
    if (MainMenuWindowsManager* m = MainMenuWindowsManager::Instance())
        m->OpenWindowWithoutClosingAll(gameObject().name());
}

void UIWindow::CloseWindow() {
    if (MainMenuWindowsManager* m = MainMenuWindowsManager::Instance()) m->GoMain();
}

void UIWindow::CloseWindowIfOpen() {
    if (IsWindowOpen()) CloseWindow();
}

bool UIWindow::IsWindowOpen() const {
    return gameObject().activeSelf();
}

void UIWindow::OnInitializeFromWindowManager() {
    RegisterCallbacks();
    Initialize();
}

void UIWindow::RegisterCallbacks() {
    MainMenuWindowsManager* m = MainMenuWindowsManager::Instance();
    if (!m) return;
    // The listener holds a reference and not a raw this, so an event that arrives after the window
    // has gone is ignored.
    engine::Ref<UIWindow> self(this);
    m->OnWindowOpenEvent.addListener([self](const std::string& name) {
        if (UIWindow* w = self.get()) w->OnWindowOpen(name);
    });
}

void UIWindow::OnWindowOpen(const std::string& windowName) {
    if (windowName == gameObject().name()) OnWindowOpenEvent();
}

void UIWindow::OnDisable() {
    // Being disabled during shutdown does not count as closing, so the hook is skipped once
    // OnApplicationQuit has set the flag.
    if (!isApplicationQuitting) OnWindowClosedEvent();
}
