/*
 * Runs blocking requests on the worker pool and hands the results to the main thread. Text and
 * Picture both go through fetch, which takes two steps: convert works on the reply on the worker,
 * and deliver calls the caller's done on the main thread. A generation counter shared by all
 * requests lets Clear drop results.
 */
#include "services/ContentDownload.h"

#include "core/DoOnMainThread.h"

#include "engine/app/Engine.h"
#include "engine/assets/DownloadedPicture.h"
#include "engine/net/HttpGet.h"
#include "engine/threads/WorkerPool.h"

#include <algorithm>
#include <atomic>

namespace {

// A request remembers the value it started with: begun at 4, it is dropped once Clear has made it
// 5.
std::atomic<unsigned> g_generation{0};

bool isPngOrJpeg(std::string_view b) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= sizeof kPng && std::equal(kPng, kPng + sizeof kPng, reinterpret_cast<const unsigned char*>(b.data())))
        return true;
    // The size test comes first so a short body is not read past its end. The casts are needed
    // because a signed char never equals 0xff.
    return b.size() >= 3 && (unsigned char)b[0] == 0xff && (unsigned char)b[1] == 0xd8 && (unsigned char)b[2] == 0xff;
}

/// Runs a blocking request on a worker; the result reaches the main thread unless Clear came first.
template <class Result> void fetch(const std::string& url, std::size_t maxBytes,
                                   std::function<Result(engine::HttpReply&)> convert,
                                   std::function<void(Result)> deliver) {
    engine::Engine* e = engine::Engine::current();
    const unsigned generation = g_generation.load();
    if (!e) {
        // Passed through convert like a real reply, so the caller still gets its done, with an
        // error.
        engine::HttpReply none{"no engine", 0, {}};
        Result r = convert(none);
        DoOnMainThread::AddAction([r = std::move(r), deliver] { deliver(r); });
        return;
    }
    // Copied here so that the worker does not read a setting the main thread may be changing.
    const long timeout = ContentDownload::timeoutMs;
    e->workers().submit([url, maxBytes, timeout, generation, convert, deliver] {
        engine::HttpReply reply = engine::httpGet(url, {maxBytes, timeout});
        Result r = convert(reply);
        DoOnMainThread::AddAction([r = std::move(r), generation, deliver] {
            // Compared at delivery, so results already queued when Clear runs are dropped too.
            if (generation == g_generation.load()) deliver(r);
        });
    });
}

} // namespace

std::optional<engine::Image> ContentDownload::Decode(std::string_view bytes, std::string* error) {
    // The header check keeps the server to the two formats it is meant to serve.
    if (!bytes.empty() && !isPngOrJpeg(bytes)) {
        if (error) *error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    return engine::decodeDownloadedPicture(bytes, {kMaxPictureBytes, kMaxPictureSide}, error);
}

void ContentDownload::Text(const std::string& url, TextDone done) {
    struct Got {
        std::string error, body;
    };
    fetch<Got>(
        url, kMaxListBytes, [](engine::HttpReply& r) { return Got{r.error, std::move(r.body)}; },
        [done](Got got) {
            if (done) done(got.error, got.body);
        });
}

void ContentDownload::Picture(const std::string& url, PictureDone done) {
    struct Got {
        std::string error;
        std::shared_ptr<const engine::Image> picture;
    };
    fetch<Got>(
        url, kMaxPictureBytes,
        [](engine::HttpReply& r) {
            // A failed request keeps its own error, and its body is not decoded.
            if (!r.error.empty()) return Got{r.error, nullptr};
            std::string why;
            auto image = Decode(r.body, &why);
            if (!image) return Got{why, nullptr};
            // Shared, so copying the result on its way to done copies a pointer and not the
            // pixels.
            return Got{{}, std::make_shared<const engine::Image>(std::move(*image))};
        },
        [done](Got got) {
            if (done) done(got.error, got.picture);
        });
}

void ContentDownload::Clear() {
    // Requests under way still run to their end, but their done is not called. A BannerLoader
    // waiting on one is then released by its timeOut.
    ++g_generation;
}
