/*
 * Gives callers a dialog at all times, so they need no null check. The default one answers inside
 * Ask itself, before it returns, and logs the question it refused.
 */
#include "flow/ConfirmationDialog.h"

#include "engine/log/Log.h"

namespace {
struct AlwaysNo final : ConfirmationDialog {
    void Ask(const std::string& text, std::function<void(bool)> answer) override {
        engine::Log::warning("no dialog to ask '{}': taken as no", text);
        answer(false);
    }
};
AlwaysNo g_none;
ConfirmationDialog* g_current = nullptr;
} // namespace

ConfirmationDialog& ConfirmationDialog::Current() {
    return g_current ? *g_current : g_none;
}

void ConfirmationDialog::Install(ConfirmationDialog* dialog) {
    g_current = dialog;
}
