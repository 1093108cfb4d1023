#include "services/LinkOpener.h"

#include "services/GameURL.h"
#include "services/LinkPolicy.h"

#include "engine/log/Log.h"

void LinkOpener::open(const std::string& url) {
    if (url.empty()) return; // a market without that link
    if (!LinkPolicy::Allows(url)) {
        engine::Log::warning("link refused: {}", url);
        return;
    }
    engine::Log::info("open link: {}", url);
    if (m_launch && !m_launch(url)) engine::Log::warning("link could not be opened: {}", url);
}

void LinkOpener::OpenURL(const std::string& url) {
    open(url);
}

void LinkOpener::OpenUrl(std::function<void(bool inApp)> opener) {
    if (m_isWaiting || !opener) return;
    lastAction = std::move(opener);
    lastAction(true);
    m_isWaiting = true;
    const unsigned request = ++m_request;
    if (!m_timer) return;
    m_timer([this, request] {
        if (!m_isWaiting || request != m_request) return;
        // The app link left the game in focus: no app took it, so the web link opens. The
        // request is over either way; later links must not wait on a focus change that may
        // never come (a browser that fails to start, a desktop that keeps the focus).
        if (lastAction) lastAction(false);
        m_isWaiting = false;
    });
}

void LinkOpener::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) m_isWaiting = false;
}

void LinkOpener::openPair(std::string (*link)(bool inApp)) {
    OpenUrl([this, link](bool inApp) { open(link(inApp)); });
}

void LinkOpener::OpenUrlVKontakte() {
    openPair(&GameURL::urlVK);
}
void LinkOpener::OpenUrlFacebook() {
    openPair(&GameURL::urlFB);
}
void LinkOpener::OpenUrlMoreApps() {
    openPair(&GameURL::urlMoreApps);
}
void LinkOpener::OpenUrlReview() {
    openPair(&GameURL::urlReview);
}
void LinkOpener::OpenUrlHelp() {
    openPair(&GameURL::urlHelp);
}
