/*
 * Looks up the player's country without blocking the game: Load() hands the GET to a worker, and
 * the reply returns to the main thread to be parsed and passed to the callback. The generation
 * counter ties the two ends together, so Clear() can disown requests it cannot stop.
 */
#include "services/GeoCountry.h"

#include "core/DoOnMainThread.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpGet.h"
#include "engine/threads/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace {

// A look-up's answer counts only while no Clear has come since it started.
std::atomic<unsigned> g_generation{0};

// A missing field gives an empty string and a field of another type gives none. So
// {"status":"success"} parses with an empty country, while a numeric country rejects the whole
// reply.
std::optional<std::string> text(const nlohmann::json& doc, const char* field) {
    auto it = doc.find(field);
    if (it == doc.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace

std::string GeoData::ToString() const {
    return " status: " + status + " country: " + country + " countryCode: " + countryCode;
}

std::optional<GeoData> GeoData::Parse(std::string_view body) {
    // With exceptions off, malformed text comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto status = text(doc, "status"), country = text(doc, "country"), code = text(doc, "countryCode");
    if (!status || !country || !code || *status != "success") return std::nullopt;
    return GeoData{*status, *country, *code};
}

void GeoCountry::Load(std::function<void(std::optional<GeoData>)> callback) {
    engine::Engine* e = engine::Engine::current();
    if (endpoint.empty() || !e) {
        DoOnMainThread::AddAction([cb = std::move(callback)] {
            if (cb) cb(std::nullopt);
        });
        return;
    }
    // Taken before the work is queued: a look-up started at 3 is dropped if Clear() has made it 4.
    const unsigned generation = g_generation.load();
    // The worker gets its own copy of the address, so it never reads the changeable endpoint from
    // its thread.
    const std::string url = endpoint + "/json?fields=16387";
    e->workers().submit([url, generation, cb = std::move(callback)] {
        engine::HttpReply reply = engine::httpGet(url, {16 * 1024, 5000});
        DoOnMainThread::AddAction([reply = std::move(reply), generation, cb] {
            if (generation != g_generation.load()) return;
            std::optional<GeoData> data;
            if (reply.error.empty()) {
                engine::Log::info("Request load: {}", reply.body);
                data = GeoData::Parse(reply.body);
            } else {
                engine::Log::info("geo look-up failed: {}", reply.error);
            }
            if (cb) cb(std::move(data));
        });
    });
}

// The GET itself runs on; only its answer is thrown away.
void GeoCountry::Clear() {
    ++g_generation;
}
