/*
 * Builds the events that need more than a fixed text and passes them to the virtual LogEvent of
 * the current sink. Without an installed sink, Current gives one whose methods do nothing, so
 * callers need no check.
 */
#include "services/Analytics.h"

namespace {
struct NoAnalytics final : Analytics {
    void FirstLaunchBegin() override {}
    void FirstLaunchComplete() override {}
    void LaunchApp() override {}
    void LogEvent(std::string_view, std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, std::string_view, std::string_view, std::string_view) override {}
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

const char* currencyName(int currency) {
    return currency == 0 ? "Gold" : "Crystal";
}
} // namespace

void Analytics::RateUs(int star) {
    // The number goes as text, so 5 stars send "Star 5" with the label "5". These strings die
    // after the call, so a sink that keeps them must copy.
    LogEvent("Rate Us", "Star " + std::to_string(star), std::to_string(star));
}

void Analytics::ResourceEvent(const std::string* shopEntryName, std::string_view place) {
    if (!shopEntryName) return;
    // Three arguments choose the non-virtual Purchase, which sends the four-part event.
    Purchase("From Gold", place, *shopEntryName);
}

void Analytics::SpinRoulette(int currency, int count) {
    LogEvent("Roulette", currencyName(currency), "Spin", std::to_string(count) + " times");
}

void Analytics::RouletteAwards(int currency, const std::vector<std::pair<std::string, int>>& items,
                               const std::vector<std::pair<std::string, int>>& moneys) {
    // Both lists share one loop, items first: two items and one money record send three events.
    for (const auto* list : {&items, &moneys})
        for (const auto& [name, amount] : *list)
            LogEvent("Roulette Drop", currencyName(currency), name, std::to_string(amount));
}

Analytics& Analytics::Current() {
    return g_current ? *g_current : g_none;
}

void Analytics::Install(Analytics* sink) {
    g_current = sink;
}
