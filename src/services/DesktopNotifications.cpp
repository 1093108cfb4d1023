/*
 * Keeps the list of scheduled notifications in memory and mirrors it to an XML file, so that it
 * survives a restart. The constructor loads the file; scheduling, cancelling and delivering write
 * the whole list back. Nothing here runs on a timer: a scheduled notification is handed over only
 * when DeliverDue is called, directly or through CancelAllLocalNotifications.
 */
#include "services/DesktopNotifications.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

extern char** environ;

DesktopNotifications::DesktopNotifications(std::filesystem::path file, std::function<std::int64_t()> nowUnix,
                                           Deliver deliver)
    : m_file(std::move(file)), m_now(std::move(nowUnix)), m_deliver(std::move(deliver)) {
    std::string error;
    auto text = engine::readFile(m_file, &error, kMaxFileBytes);
    if (!text) return; // none yet, or too large to be ours: start with an empty schedule
    auto r = engine::xml::read<LocalNotificationSchedule>(*text, LocalNotificationSchedule::xmlType,
                                                          m_file.filename().string(), kMaxFileBytes);
    if (!r) {
        engine::Log::warning("notification schedule unreadable, starting afresh: {}", r.error().describe());
        return;
    }
    m_schedule = std::move(r.value());
    // Keeps the first 64 entries in memory; the file stays as it is until the next store().
    if (m_schedule.notifications.size() > kMaxPending) m_schedule.notifications.resize(kMaxPending);
}

void DesktopNotifications::ScheduleLocalNotification(int id, std::string_view title, std::string_view message,
                                                     long long seconds, long long repeatDelaySecond) {
    auto& list = m_schedule.notifications;
    // A full list gives up its front entry, the one added longest ago, whatever its due time.
    if (list.size() >= kMaxPending) list.erase(list.begin());
    // A negative delay counts as 0, which makes the entry due at the next DeliverDue; a negative
    // repeat also becomes 0, so it shows once.
    list.push_back({id, std::string(title), std::string(message), m_now() + std::max(0LL, seconds),
                    std::max(0LL, repeatDelaySecond)});
    store();
}

void DesktopNotifications::CancelAllLocalNotifications() {
    // What came due while the game was closed is shown before the schedule is cleared.
    DeliverDue();
    m_schedule.notifications.clear();
    store();
}

void DesktopNotifications::ToastNotification(std::string_view title) {
    engine::Log::info("ToastNotification: {}", title);
}

void DesktopNotifications::DeliverDue() {
    const std::int64_t now = m_now();
    bool changed = false;
    auto& list = m_schedule.notifications;
    for (auto it = list.begin(); it != list.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        changed = true;
        if (!m_deliver || !m_deliver(it->title, it->text))
            engine::Log::info("notification (no notifier): {}: {}", it->title, it->text);
        // With due 100, repeat 60 and now 250 the step is (150 / 60 + 1) * 60 = 180, so the next
        // time is 280. The + 1 keeps the result after now even when now is exactly a due time.
        if (it->repeat > 0) {
            // One showing for all the repeats missed while closed, then the next one ahead.
            it->due += ((now - it->due) / it->repeat + 1) * it->repeat;
            ++it;
        } else {
            it = list.erase(it);
        }
    }
    if (changed) store();
}

void DesktopNotifications::store() {
    std::error_code ec;
    // The error code keeps a failure here from throwing out of the call.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (auto r = engine::writeFileAtomic(m_file, engine::xml::write(m_schedule, LocalNotificationSchedule::xmlType)); !r)
        engine::Log::warning("notification schedule not written: {}", r.error);
}

bool NotifyOnDesktop(const std::string& title, const std::string& text) {
    // The local strings give argv writable characters. The "--" ends the options, so a title that
    // starts with a dash is still taken as text.
    std::string program = "notify-send", t = title, m = text, appName = "--app-name=Tessarine", end = "--";
    char* argv[] = {program.data(), appName.data(), end.data(), t.data(), m.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) != 0) return false;
    // The child must be waited for or it stays as a zombie; the detached thread does that without
    // holding up the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
