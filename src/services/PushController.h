#pragma once

#include <string_view>

/// Local notifications of the outside services. Until the real scheduler is installed, nothing
/// is scheduled.
class PushController {
public:
    virtual ~PushController() = default;
    /// Due after seconds; repeating every repeatDelaySecond seconds when that is above 0.
    virtual void ScheduleLocalNotification(int id, std::string_view title, std::string_view message,
                                           long long seconds, long long repeatDelaySecond) = 0;
    /// Writes "ToastNotification: " + title to the log; nothing is shown.
    virtual void ToastNotification(std::string_view title) = 0;

    static PushController& Current();
    /// Installs a scheduler (not owned); none goes back to scheduling nothing.
    static void Install(PushController* controller);
};
