/*
 * Hands out the installed consent dialog or, while none is installed, a static fallback, so
 * callers need no null check.
 */
#include "services/GDPRCanvas.h"

namespace {
struct NoConsentDialog final : GDPRCanvas {
    void Init() override {}
    void Show(bool, std::function<void()> callback) override {
        if (callback) callback();
    }
};
NoConsentDialog g_none;
GDPRCanvas* g_current = nullptr;
} // namespace

GDPRCanvas& GDPRCanvas::instance() {
    return g_current ? *g_current : g_none;
}

void GDPRCanvas::Install(GDPRCanvas* dialog) {
    g_current = dialog;
}
