#pragma once

#include <functional>
#include <string>

/// A yes / no question put to the player before something that cannot be undone. The menu's
/// message boxes install the real one; until then every question is answered no.
class ConfirmationDialog {
public:
    virtual ~ConfirmationDialog() = default;
    /// Shows the text and answers once with the player's choice.
    virtual void Ask(const std::string& text, std::function<void(bool yes)> answer) = 0;

    static ConfirmationDialog& Current();
    /// Installs a dialog (not owned); none goes back to answering no.
    static void Install(ConfirmationDialog* dialog);
};
