/*
 * Delivers a picture from a file in the data folder or, failing that, from the network. Get checks
 * the name on the calling thread, then hands reading, downloading and decoding to a worker. Each
 * outcome, including failure, comes back through DoOnMainThread as one call of done, with a null
 * picture when nothing usable was found.
 */
#include "services/PromoPicture.h"

#include "services/CrossPromoDocument.h"

#include "core/DoOnMainThread.h"

#include "engine/app/Engine.h"
#include "engine/assets/DownloadedPicture.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/net/HttpGet.h"
#include "engine/threads/WorkerPool.h"

#include <filesystem>

namespace Lumoret::CrossPromo {

void PromoPicture::Get(const std::string& fileName, const std::string& url, Done done) {
    engine::Engine* e = engine::Engine::current();
    // Early refusals are delivered through DoOnMainThread too, so callers have one kind of answer
    // to handle.
    auto none = [done] { DoOnMainThread::AddAction([done] { done(nullptr); }); };
    if (!e) return none();
    const auto path = e->dataFolder().resolve(fileName);
    // The name is made from a downloaded id: it must stay a plain file of the data folder.
    if (!path || fileName.empty() || fileName.find('/') != std::string::npos) {
        engine::Log::warning("cross-promotion picture name refused: {}", fileName);
        return none();
    }
    // The settings are copied here, so the worker does not read the shared static values while
    // another thread may change them.
    const engine::PictureLimits limits{maxBytes, maxSide};
    const long timeout = timeoutMs;
    // Everything is captured by value, because Get has returned by the time the job uses it.
    e->workers().submit([file = *path, url, limits, timeout, done] {
        std::optional<engine::Image> image;
        std::string why;
        if (auto kept = engine::readFile(file, nullptr, limits.maxBytes)) {
            image = engine::decodeDownloadedPicture(*kept, limits, &why);
            if (!image) engine::Log::warning("kept picture {} unreadable ({}), fetched again", file.filename().string(), why);
        }
        // Reached without an image both when no copy was kept and when the kept one did not
        // decode; a successful download then overwrites that file.
        if (!image) {
            if (!CrossPromoDocument::IsFetchableUrl(url)) {
                why = "address refused: " + url;
            } else {
                // A reply counts only with status 200 and a body that decodes within the limits.
                // If writing it to disk fails, the decoded picture is still delivered and only the
                // keeping is lost.
                engine::HttpReply reply = engine::httpGet(url, {limits.maxBytes, timeout});
                if (!reply.error.empty())
                    why = reply.error;
                else if (reply.status != 200)
                    why = "status " + std::to_string(reply.status);
                else if ((image = engine::decodeDownloadedPicture(reply.body, limits, &why)))
                    if (auto written = engine::writeFileAtomic(file, reply.body); !written)
                        engine::Log::warning("picture {} not kept: {}", file.filename().string(), written.error);
            }
            if (!image) engine::Log::info("cross-promotion picture {} not fetched: {}", url, why);
        }
        std::shared_ptr<const engine::Image> shared;
        // Shown as RGB: what a picture says of its transparency is dropped.
        if (image)
            for (std::size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 255;
        // Made const only after the alpha bytes, at indices 3, 7, 11 and so on, have been set to
        // 255.
        if (image) shared = std::make_shared<const engine::Image>(std::move(*image));
        DoOnMainThread::AddAction([done, shared] { done(shared); });
    });
}

} // namespace Lumoret::CrossPromo
