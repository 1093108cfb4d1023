#pragma once

#include "services/MyOpenURL.h"

#include <functional>
#include <string>

/// The game's link opener: an app link first and, when the game still has the focus a second
/// later, the web link. One request at a time; further requests are ignored while one waits.
/// Every link passes the link policy before it reaches the system.
class LinkOpener final : public MyOpenURL {
public:
    /// Hands a link to the system; false when it could not.
    using Launch = std::function<bool(const std::string& url)>;
    /// Starts a one-shot timer of one second; the action runs on the main thread when it ends.
    using StartTimer = std::function<void(std::function<void()> elapsed)>;

    LinkOpener(Launch launch, StartTimer timer) : m_launch(std::move(launch)), m_timer(std::move(timer)) {}

    void OnFocusChanged(bool hasFocus) override;
    void OpenUrlVKontakte() override;
    void OpenUrlFacebook() override;
    void OpenUrlMoreApps() override;
    void OpenUrlReview() override;
    void OpenUrlHelp() override;
    /// A single link, with no fallback; refused (and logged) unless the policy allows it.
    void OpenURL(const std::string& url) override;

    /// The common request: opener(true) opens the app link, opener(false) the web link.
    void OpenUrl(std::function<void(bool inApp)> opener);

    bool isWaiting() const { return m_isWaiting; }

private:
    void open(const std::string& url);
    void openPair(std::string (*link)(bool inApp));

    Launch m_launch;
    StartTimer m_timer;
    std::function<void(bool)> lastAction;
    bool m_isWaiting = false;
    /// Counts requests, so a timer of an earlier request cannot run the fallback of a later one.
    unsigned m_request = 0;
};
