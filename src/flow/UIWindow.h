#pragma once

#include "engine/objects/Component.h"

#include <string>

/// A menu window that opens and closes itself through the window manager by its own object
/// name. Screens derive from it and fill in the hooks.
class UIWindow : public engine::Component {
public:
    bool isApplicationQuitting = false;

    virtual void OpenWindow();
    virtual void OpenWindowWithoutClosingAll();
    /// Back to the main panel.
    virtual void CloseWindow();
    virtual void RegisterCallbacks();
    virtual void OnWindowOpenEvent() {}
    virtual void OnWindowClosedEvent() {}
    virtual void Initialize() {}
    /// Stepped by the manager once a frame.
    virtual void ManualUpdate() {}

    void CloseWindowIfOpen();
    bool IsWindowOpen() const;
    void OnInitializeFromWindowManager();
    void OnWindowOpen(const std::string& windowName);

    void OnDisable() override;
    void OnApplicationQuit() override { isApplicationQuitting = true; }
};
