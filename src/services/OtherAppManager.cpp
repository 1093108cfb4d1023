/*
 * Fetches this game's list from the server and turns it into entries complete enough to show.
 * Start sends the request, the reply reaches ParseConfig through a callback, and isInit becomes
 * true only once a list has been read through. A run number ties each reply to the state that
 * asked for it.
 */
#include "services/OtherAppManager.h"

#include "services/ContentDownload.h"
#include "services/ContentList.h"

#include "core/BuildSettings.h"

#include "engine/log/Log.h"

OtherAppManager& OtherAppManager::instance() {
    static OtherAppManager manager;
    return manager;
}

void OtherAppManager::Reset() {
    // The assignment below puts every member back to its default, so the next run number is saved
    // first; counting on makes replies still under way stale.
    const unsigned run = m_run + 1;
    *this = OtherAppManager();
    m_run = run;
}

void OtherAppManager::Start() {
    if (!enable || m_started) return;
    // Set before the checks below, so a start that ends at one of them is not tried again until
    // Reset.
    m_started = true;
    MarketID = MarketSettings::FromBuild();
    if (BundleID.empty()) BundleID = BuildSettings::bundle();
    if (MarketSettings::ServerURL.empty() || !content_list::IsSafeFileName(BundleID)) return;
    const unsigned run = m_run;
    ContentDownload::Text(MarketSettings::WithRandomSuffix(MarketSettings::OtherApp() + BundleID + ".txt"),
                          [this, run](const std::string& error, const std::string& body) {
                              if (run != m_run) return;
                              if (!error.empty()) {
                                  engine::Log::warning("Other App ParseConfig dont load {}", error);
                                  return;
                              }
                              ParseConfig(body);
                          });
}

bool OtherAppManager::ParseConfig(std::string_view text) {
    // Cleared first, so an unreadable text leaves no list rather than the previous one.
    isInit = false;
    OtherApps.clear();
    auto list = content_list::MarketArray(text, MarketID);
    if (!list) {
        engine::Log::warning("other-apps list unreadable");
        return false;
    }
    for (const nlohmann::json& element : *list) {
        // The limit counts entries kept, not those left out.
        if (OtherApps.size() >= kMaxApps) break;
        auto name = content_list::Member(element, "AppName", 64);
        auto description = content_list::Member(element, "AppDescription", 512);
        auto url = content_list::Member(element, "AppURl");
        auto icon = content_list::Member(element, "AppIcon");
        auto cost = content_list::Member(element, "AppCost", 32);
        auto link = url ? content_list::StoreLink(MarketID, *url) : std::nullopt;
        if (!name || !description || !cost || !link || !icon || !content_list::IsSafeFileName(*icon)) {
            engine::Log::warning("other-apps entry left out");
            continue;
        }
        OtherAppTemplate app;
        // Numbered by entries kept: if the second of three is left out, the third becomes "2. ".
        app.appName = std::to_string(OtherApps.size() + 1) + ". " + *name;
        app.appDescription = *description;
        app.appURl = *link;
        app.appIcon = MarketSettings::Icon() + *icon + ".png";
        app.appCost = *cost;
        OtherApps.push_back(std::move(app));
    }
    isInit = true;
    return true;
}
