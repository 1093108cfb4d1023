#include "economy/PendingRewards.h"

#include "economy/SideFile.h"

// The file holds a handful of payments; a bigger one is not ours.
constexpr std::size_t kMaxBytes = std::size_t(1) << 20;

PendingRewards PendingRewards::Load(const std::filesystem::path& dataFolder) {
    return SideFile::Load<PendingRewards>(dataFolder, "pendingRewards", kMaxBytes);
}

bool PendingRewards::Save(const std::filesystem::path& dataFolder, const PendingRewards& state) {
    return SideFile::Save(dataFolder, "pendingRewards", state);
}
