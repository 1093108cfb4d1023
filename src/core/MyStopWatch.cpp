/*
 * Times code on a steady clock, which changes to the system time don't disturb, using one instance
 * that all callers share.
 */
#include "core/MyStopWatch.h"

#include "core/MyDebug.h"

MyStopWatch& MyStopWatch::instance() {
    static MyStopWatch watch;
    return watch;
}

void MyStopWatch::Start() {
    MyStopWatch& w = instance();
    w.m_start = Clock::now();
    w.m_running = true;
}

void MyStopWatch::Stop(const std::string& prefix) {
    MyStopWatch& w = instance();
    // A second Stop keeps the first one's end time and logs the same span again.
    if (w.m_running) w.m_stop = Clock::now();
    w.m_running = false;
    MyDebug::Log(prefix + " " + std::to_string(ElapsedMilliseconds()) + " mSec");
}

std::int64_t MyStopWatch::ElapsedMilliseconds() {
    const MyStopWatch& w = instance();
    const auto end = w.m_running ? Clock::now() : w.m_stop;
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - w.m_start).count();
}
