#pragma once

#include <string_view>

/// Local notifications of the outside services. Until the real scheduler is installed, nothing
/// is scheduled.
class PushController {
public:
    /// The text key of every notification's title.
    static constexpr std::string_view HEADER_KEY = "#DinoPushHeader";
    static constexpr long long kReminderSeconds = 86400;

    virtual ~PushController() = default;
    /// Due after seconds; repeating every repeatDelaySecond seconds when that is above 0.
    virtual void ScheduleLocalNotification(int id, std::string_view title, std::string_view message,
                                           long long seconds, long long repeatDelaySecond) = 0;
    /// Cancels every notification the game has scheduled.
    virtual void CancelAllLocalNotifications() {}
    /// Writes "ToastNotification: " + title to the log; nothing is shown.
    virtual void ToastNotification(std::string_view title) = 0;

    /// The start of the app: every pending notification is replaced by one reminder, id 0, due a
    /// day from now, in the language active now.
    void Init();

    static PushController& Current();
    /// Installs a scheduler (not owned); none goes back to scheduling nothing.
    static void Install(PushController* controller);
};
