#pragma once

#include <functional>

/// The consent dialog of the outside services. Until the real dialog is installed, consent is
/// never needed: Show calls back at once.
class GDPRCanvas {
public:
    virtual ~GDPRCanvas() = default;
    /// Marks the dialog as needed (and starts the country look-up) when consent was never chosen.
    virtual void Init() = 0;
    /// Shows the dialog when needed (or when forced) and calls back when it closes; otherwise
    /// calls back at once. Ignored while the dialog is showing.
    virtual void Show(bool force, std::function<void()> callback) = 0;
    /// Opens the page the consent text's links lead to (the privacy page).
    virtual void OpenHref() {}

    static GDPRCanvas& instance();
    /// Installs a dialog (not owned); none goes back to the one that is never needed.
    static void Install(GDPRCanvas* dialog);
};
