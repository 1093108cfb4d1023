/*
 * Sends a slot's saved bytes to the cloud in three hops: the main thread checks the sign-in and
 * finds the cloud name, a worker reads the cover picture, and the main thread again hands
 * everything to the cloud service.
 */
#include "flow/CloudSlotCopy.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "services/GPGSLogin.h"
#include "services/GPGSSave.h"
#include "services/SlotStore.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/threads/WorkerPool.h"

#include <memory>
#include <optional>

void CloudSlotCopy::Queue(int slot, std::string bytes, double playedSeconds) {
    // Shared ownership carries the bytes through the nested callbacks without copying them; the
    // last hop moves them out, so nothing may read them after that.
    auto data = std::make_shared<std::string>(std::move(bytes));
    DoOnMainThread::AddAction([slot, data, playedSeconds] {
        if (!GPGSLogin::authenticated() || BuildSettings::Market != TargetMarket::GOOGLE) return;
        const std::string name = SlotStore::Current().GetCloudFileName(slot);
        engine::Log::info("cloudFileName: {}", name);
        engine::Engine* e = engine::Engine::current();
        if (name.empty() || !e) return;
        const std::filesystem::path cover = e->assets().root() / kCoverFile;
        e->workers().submit([name, data, playedSeconds, cover] {
            std::string error;
            std::optional<std::string> png = engine::readFile(cover, &error, kMaxCoverBytes);
            // An unreadable cover is only logged, and the save goes up without a picture.
            if (!png) engine::Log::warning("cloud cover not read: {}", error);
            DoOnMainThread::AddAction([name, data, playedSeconds, png = std::move(png)]() mutable {
                GPGSSave::instance().SaveToCloud(name, std::move(*data), std::move(png), playedSeconds);
            });
        });
    });
}
