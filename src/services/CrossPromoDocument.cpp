/*
 * Delivers the cross-promotion document from the settings when a recent copy is there and can be
 * read, and from the network otherwise. Load tries GetCachedXml first, then has a worker run
 * httpGet and passes the reply through DoOnMainThread, where parsing, storing and the final
 * callback take place. A generation counter, raised by Clear, makes replies to earlier downloads
 * drop out without a callback.
 */
#include "services/CrossPromoDocument.h"

#include "core/DoOnMainThread.h"
#include "core/PlayerPrefsX.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpGet.h"
#include "engine/settings/SettingsStore.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/DateTime.h"
#include "engine/time/DeviceTime.h"

#include <atomic>

namespace Lumoret::CrossPromo {

namespace {

std::atomic<unsigned> g_generation{0};

// Local time, not UTC. The stamp and the later comparison must use this same clock, or the age
// would be off by the zone's offset.
std::int64_t nowTicks() {
    engine::Engine* e = engine::Engine::current();
    engine::SystemDeviceTime system;
    const engine::DeviceTime& device = e ? e->deviceTime() : static_cast<const engine::DeviceTime&>(system);
    return engine::DateTime::fromSystem(device.localNow(), engine::DateTimeKind::Local).ticks;
}

// Looks at no stamp, so it serves both the fresh path, after GetCachedXml has judged the age, and
// the fallback, where age does not matter.
std::optional<std::string> keptCopy() {
    engine::Engine* e = engine::Engine::current();
    if (!e || !e->settings().hasKey(CrossPromoDocument::PREFS_XML_KEY)) return std::nullopt;
    return e->settings().getString(CrossPromoDocument::PREFS_XML_KEY, "");
}

} // namespace

bool CrossPromoDocument::IsFetchableUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return true;
    // A content server on this machine (a developer's or a test's) may speak plain HTTP.
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
        if (url.rfind(local, 0) == 0) return true;
    return false;
}

std::optional<std::string> CrossPromoDocument::GetCachedXml() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return std::nullopt;
    // The stamp is a 64-bit count kept as two halves.
    if (e->settings().hasKey(std::string(PREFS_UPDATE_KEY) + "_lowBits")) {
        // Dividing as double keeps the fraction: 36 hours give 1.5 and count as stale, where
        // whole-number division would give 1 and pass.
        const double days = double(nowTicks() - PlayerPrefsX::GetLong(PREFS_UPDATE_KEY)) /
                            double(engine::DateTime::kTicksPerDay);
        // Stale: the stamp stays as it is until a new copy has been read.
        if (days > UPDATE_INTERVAL_DAYS) return std::nullopt;
    }
    return keptCopy();
}

void CrossPromoDocument::SetCachedXml(const std::string& text) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    e->settings().setString(PREFS_XML_KEY, text);
    PlayerPrefsX::SetLong(PREFS_UPDATE_KEY, nowTicks());
    e->settings().save();
}

void CrossPromoDocument::Load(std::function<void(std::optional<CrossPromoConfig>)> done) {
    auto finish = [done](std::optional<CrossPromoConfig> cfg) {
        if (done) done(std::move(cfg));
    };
    if (auto cached = GetCachedXml()) {
        std::string error;
        auto cfg = CrossPromoConfig::LoadCfg(*cached, &error);
        if (cfg) {
            // Takes the same main-thread route as a downloaded document, so done is delivered in
            // one way.
            DoOnMainThread::AddAction([finish, cfg] { finish(cfg); });
            return;
        }
        engine::Log::warning("kept cross-promotion document unreadable: {}", error);
    }
    engine::Engine* e = engine::Engine::current();
    const std::string url = XML_URL;
    // The copy kept before, whatever its age, for when no new one comes.
    auto fallBack = [finish] {
        auto kept = keptCopy();
        finish(kept ? CrossPromoConfig::LoadCfg(*kept) : std::nullopt);
    };
    if (!e || !IsFetchableUrl(url)) {
        if (!url.empty()) engine::Log::warning("cross-promotion address refused: {}", url);
        DoOnMainThread::AddAction(fallBack);
        return;
    }
    // The generation, address and timeout are copied here, so the worker does not read the shared
    // settings while the main thread may change them.
    const unsigned generation = g_generation.load();
    const long timeout = timeoutMs;
    e->workers().submit([url, generation, timeout, finish, fallBack] {
        engine::HttpReply reply = engine::httpGet(url, {CrossPromoConfig::kMaxBytes, timeout});
        DoOnMainThread::AddAction([reply = std::move(reply), generation, finish, fallBack] {
            // A difference means Clear ran after this load began; neither the kept copy nor done
            // is touched.
            if (generation != g_generation.load()) return;
            if (!reply.error.empty()) {
                engine::Log::info("cross-promotion document not fetched: {}", reply.error);
                return fallBack();
            }
            std::string error;
            auto cfg = CrossPromoConfig::LoadCfg(reply.body, &error);
            if (!cfg) {
                engine::Log::warning("cross-promotion document unreadable: {}", error);
                return fallBack();
            }
            // Stored only after LoadCfg accepted it; a body that fails leaves the kept copy and
            // its stamp as they were.
            SetCachedXml(reply.body);
            finish(std::move(cfg));
        });
    });
}

void CrossPromoDocument::Clear() {
    // Nothing is cancelled: a download under way runs to its end and its reply is then dropped.
    ++g_generation;
}

} // namespace Lumoret::CrossPromo
