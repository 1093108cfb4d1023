#pragma once

#include "services/PushController.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// One scheduled notification as the desktop keeps it: due time in seconds since 1970.
struct LocalNotification {
    static constexpr std::string_view xmlType = "notification";
    int id = 0;
    std::string title;
    std::string text;
    std::int64_t due = 0;
    std::int64_t repeat = 0; ///< seconds between repeats; 0: once

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("title", self.title);
        f.attribute("text", self.text);
        f.attribute("due", self.due);
        f.attribute("repeat", self.repeat);
    }
};

/// The schedule file "notifications.xml" in the data folder.
struct LocalNotificationSchedule {
    static constexpr std::string_view xmlType = "local_notifications";
    std::vector<LocalNotification> notifications;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("notification", self.notifications); }
};

/// Local notifications on a desktop, which has no scheduler that outlives the game: the schedule
/// is kept in a file. A notification whose time comes while the game runs, or came while it was
/// closed, is delivered through the session's notifier at that moment or at the next start; when
/// there is no notifier it is only written to the log.
class DesktopNotifications final : public PushController {
public:
    /// Shows one notification (title, text); false when there is no notifier.
    using Deliver = std::function<bool(const std::string& title, const std::string& text)>;

    DesktopNotifications(std::filesystem::path file, std::function<std::int64_t()> nowUnix, Deliver deliver);

    void ScheduleLocalNotification(int id, std::string_view title, std::string_view message, long long seconds,
                                   long long repeatDelaySecond) override;
    void CancelAllLocalNotifications() override;
    void ToastNotification(std::string_view title) override;

    /// Delivers what is due now (repeating ones move to their next time); call it now and then.
    void DeliverDue();
    const std::vector<LocalNotification>& pending() const { return m_schedule.notifications; }

    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxPending = 64;

private:
    void store();

    std::filesystem::path m_file;
    std::function<std::int64_t()> m_now;
    Deliver m_deliver;
    LocalNotificationSchedule m_schedule;
};

/// The session's notifier ("notify-send"), started with an argument vector; false when it is
/// not installed.
bool NotifyOnDesktop(const std::string& title, const std::string& text);
