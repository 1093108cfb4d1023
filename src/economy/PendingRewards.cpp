#include "economy/PendingRewards.h"

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <mutex>

namespace {

engine::BackupPaths paths(const std::filesystem::path& folder) {
    const auto dir = folder / "data";
    return {dir / "pendingRewards.xml", dir / "pendingRewardsOld.xml", dir / "pendingRewards.tmp",
            dir / "pendingRewardsUnreadable.xml"};
}

bool readable(std::string_view bytes) {
    return static_cast<bool>(engine::xml::read<PendingRewards>(bytes));
}

// The file holds a handful of payments; a bigger one is not ours.
constexpr std::size_t kMaxBytes = std::size_t(1) << 20;

} // namespace

PendingRewards PendingRewards::Load(const std::filesystem::path& dataFolder) {
    const auto got = engine::readWithBackup(paths(dataFolder), readable, kMaxBytes);
    if (got.source == engine::BackedUpRead::Source::None) return {};
    auto r = engine::xml::read<PendingRewards>(got.bytes);
    return r ? std::move(r.value()) : PendingRewards{};
}

bool PendingRewards::Save(const std::filesystem::path& dataFolder, const PendingRewards& state) {
    static std::mutex lock;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder / "data", ec);
    const auto result = engine::writeWithBackup(paths(dataFolder), engine::xml::write(state), readable, lock);
    if (!result.ok()) engine::Log::error("pending rewards not written: {}", result.error);
    return result.ok();
}
