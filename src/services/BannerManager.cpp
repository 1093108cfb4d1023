/*
 * Fetches this game's banner list once per run, turns it into picture addresses and store links,
 * and loads pictures on request. Start sends the request and its reply goes to ParseConfig, which
 * fills Banners and sets isInit; GetBanner and LoadImage then work on that vector. Replies carry
 * the run number they were asked under, so one from before a Reset changes nothing.
 */
#include "services/BannerManager.h"

#include "services/ContentDownload.h"
#include "services/ContentList.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/QvEvents.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

BannerManager& BannerManager::Instance() {
    static BannerManager manager;
    return manager;
}

void BannerManager::Reset() {
    // Kept aside because the assignment below sets m_run back to 0. After run 3 the next is 4, and
    // a reply that captured 3 no longer matches.
    const unsigned run = m_run + 1; // a reply to an earlier run's request is dropped
    *this = BannerManager();
    m_run = run;
}

void BannerManager::Start() {
    if (m_started) return;
    m_started = true;
    MarketID = MarketSettings::FromBuild();
    if (BundleID.empty()) BundleID = BuildSettings::bundle();
    // BundleID becomes part of the requested address, so it has to pass as a plain file name.
    if (MarketSettings::ServerURL.empty() || !content_list::IsSafeFileName(BundleID)) {
        m_finished = true; // nothing to ask: no banners in this run
        return;
    }
    const unsigned run = m_run;
    ContentDownload::Text(MarketSettings::WithRandomSuffix(MarketSettings::Config() + BundleID + ".txt"),
                          [this, run](const std::string& error, const std::string& body) {
                              if (run != m_run) return;
                              // Set before the error event, so listeners already see finished() as
                              // true. Finished without isInit is how BannerLoader recognises that
                              // no list will come.
                              m_finished = true;
                              if (!error.empty()) {
                                  Events::instance().Raise(EventsBannerError{});
                                  engine::Log::error("BannerManager ParseConfig don't load {}", error);
                                  return;
                              }
                              ParseConfig(body);
                          });
}

bool BannerManager::ParseConfig(std::string_view text) {
    auto list = content_list::MarketArray(text, MarketID);
    if (!list) {
        engine::Log::warning("banner list unreadable");
        return false;
    }
    Banners.clear();
    const std::string market = MarketSettings::Name(MarketID);
    for (const nlohmann::json& element : *list) {
        // Only accepted entries count: of 40 good ones the first 32 are kept, and entries left out
        // use up no place.
        if (Banners.size() >= kMaxBanners) break;
        auto name = content_list::Member(element, "AppName");
        auto url = content_list::Member(element, "AppURl");
        auto link = url ? content_list::StoreLink(MarketID, *url) : std::nullopt;
        // An entry whose picture or link the game cannot trust is left out.
        if (!name || !content_list::IsSafeFileName(*name) || !link) {
            engine::Log::warning("banner entry left out");
            continue;
        }
        MyBanner b;
        b.imageURL = MarketSettings::Banners() + market + "/" + *name + ".png";
        b.bannerURL = *link;
        Banners.push_back(std::move(b));
    }
    // Set even if every entry was left out; GetBanner then returns null.
    isInit = true;
    return true;
}

MyBanner* BannerManager::GetBanner() {
    if (Banners.empty()) return nullptr;
    engine::Engine* e = engine::Engine::current();
    const int i = e ? e->random().range(0, int(Banners.size())) : 0;
    // The pointer leads into Banners, so a new ParseConfig or a Reset makes it invalid.
    return &Banners[std::size_t(i)];
}

void BannerManager::LoadImage(MyBanner& banner, std::function<void()> done) {
    const unsigned run = m_run;
    // The banner must be an element of Banners, not a copy, or this subtraction has no meaning.
    // The reply keeps the index because the vector may be refilled meanwhile.
    const std::size_t index = std::size_t(&banner - Banners.data());
    ContentDownload::Picture(banner.imageURL, [this, run, index, done](const std::string& error,
                                                                       std::shared_ptr<const engine::Image> picture) {
        if (run == m_run && index < Banners.size()) {
            if (!error.empty()) {
                engine::Log::error("BannerManager Load Image Error {}", error);
            } else {
                MyBanner& b = Banners[index];
                b.appSprite = engine::Sprite::fromImage(b.imageURL, std::move(picture));
                b.IsLoading = true;
            }
        }
        // Runs after a failure or an outdated reply too, so the caller must check IsLoading.
        if (done) done();
    });
}
