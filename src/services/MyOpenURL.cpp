/*
 * Keeps one program-wide opener and falls back to a do-nothing object, so callers need no null
 * check. The pointer is not owned: uninstall an opener before destroying it.
 */
#include "services/MyOpenURL.h"

namespace {
struct NoOpener final : MyOpenURL {
    void OnFocusChanged(bool) override {}
    void OpenUrlVKontakte() override {}
    void OpenUrlFacebook() override {}
    void OpenUrlMoreApps() override {}
    void OpenUrlReview() override {}
    void OpenUrlHelp() override {}
    void OpenURL(const std::string&) override {}
};
NoOpener g_none;
MyOpenURL* g_current = nullptr;
} // namespace

MyOpenURL& MyOpenURL::Current() {
    return g_current ? *g_current : g_none;
}

void MyOpenURL::Install(MyOpenURL* opener) {
    g_current = opener;
}
