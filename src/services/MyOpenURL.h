#pragma once

#include <string>

/// The link opener of the outside services: store and social pages. Until the services are
/// built, the installed opener (none by default) does nothing.
class MyOpenURL {
public:
    virtual ~MyOpenURL() = default;
    /// The application gained or lost focus; losing it clears the opener's waiting flag.
    virtual void OnFocusChanged(bool hasFocus) = 0;
    virtual void OpenUrlVKontakte() = 0;
    virtual void OpenUrlFacebook() = 0;
    /// The maker's other games, this game's store page and the help page; each opens its app link
    /// first and its web link when the game still has the focus a second later.
    virtual void OpenUrlMoreApps() = 0;
    virtual void OpenUrlReview() = 0;
    virtual void OpenUrlHelp() = 0;
    /// Opens an address in the system browser or the store (feedback page, a promoted game's page).
    virtual void OpenURL(const std::string& url) = 0;

    /// The installed opener, or one that does nothing.
    static MyOpenURL& Current();
    /// Installs an opener (not owned); none goes back to the one that does nothing.
    static void Install(MyOpenURL* opener);
};
