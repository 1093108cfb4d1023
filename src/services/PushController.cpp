/*
 * Routes notifications to an installed controller, or to a built-in one that schedules nothing and
 * only logs toasts.
 */
#include "services/PushController.h"

#include "core/Localization.h"

#include "engine/log/Log.h"

namespace {
struct NoNotifications final : PushController {
    void ScheduleLocalNotification(int, std::string_view, std::string_view, long long, long long) override {}
    void ToastNotification(std::string_view title) override {
        engine::Log::info("ToastNotification: {}", title);
    }
};
NoNotifications g_none;
PushController* g_current = nullptr;
} // namespace

void PushController::Init() {
    // Cancelling comes first; the other way round it would remove the new reminder as well.
    CancelAllLocalNotifications();
    ScheduleLocalNotification(0, Localization::GetText(std::string(HEADER_KEY)),
                              Localization::GetText("#DinoPushTextDinner"), kReminderSeconds, 0);
}

PushController& PushController::Current() {
    return g_current ? *g_current : g_none;
}

void PushController::Install(PushController* controller) {
    // Only the pointer is kept, so the controller must outlive its use or be replaced by null
    // first.
    g_current = controller;
}
