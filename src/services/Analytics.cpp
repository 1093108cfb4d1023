#include "services/Analytics.h"

namespace {
struct NoAnalytics final : Analytics {
    void FirstLaunchBegin() override {}
    void FirstLaunchComplete() override {}
    void LaunchApp() override {}
    void LogEvent(std::string_view, std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, std::string_view, int) override {}
    void Purchase(std::string_view, std::string_view) override {}
    void SetDifficult(std::string_view) override {}
    void TutorialSkip() override {}
    void TestEvent() override {}
    void StartSession() override {}
    void EndSession() override {}
};
NoAnalytics g_none;
Analytics* g_current = nullptr;
} // namespace

Analytics& Analytics::Current() {
    return g_current ? *g_current : g_none;
}

void Analytics::Install(Analytics* sink) {
    g_current = sink;
}
