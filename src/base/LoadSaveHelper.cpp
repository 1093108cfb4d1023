#include "base/LoadSaveHelper.h"

#include "base/DataFiles.h"

#include "core/DoOnMainThread.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/threads/WorkerPool.h"

#include <memory>
#include <mutex>

namespace Verdane {

namespace {

// One lock for the validate-and-rotate step of every side file, apart from the slot files' own.
std::mutex g_rotationLock;

// The side files' writer thread: two saves of the same side file never overlap, and each
// lands whole.
engine::WorkerPool& writer() {
    return DataFiles::Writer(DataFiles::Kind::SideFiles);
}

void report(const engine::BackedUpWrite& result) {
    if (result.ok()) return;
    engine::Log::error("side file save failed: {}", result.error);
    // Whatever stopped it (a full disk, a copy that does not read back, a folder where the file
    // belongs), the progress is not on disk and the player must know.
    DoOnMainThread::AddAction(
        [] { WorldEvents::BigSystemMsg(Localization::GetText("#FileSaveErrorMessage")); });
}

} // namespace

engine::BackupPaths LoadSaveHelper::pathsFor(std::string_view name) {
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    std::filesystem::path base = DataFiles::Root() / std::string(name);
    engine::BackupPaths p;
    p.current = base;
    p.current += ".xml";
    p.backup = base;
    p.backup += "Old.xml";
    p.temp = base;
    p.temp += "Temp.xml";
    p.unreadable = base;
    p.unreadable += "Unreadable.xml";
    return p;
}

void LoadSaveHelper::saveBytes(engine::BackupPaths paths, std::string bytes, engine::ReadBackCheck check) {
    auto payload = std::make_shared<std::string>(std::move(bytes));
    writer().submit([paths = std::move(paths), payload, check = std::move(check)] {
        // A folder where a copy belongs would fail every save: it goes aside, the save lands.
        engine::keepAsideWhatIsNotAFile(paths);
        report(engine::writeWithBackup(paths, *payload, check, g_rotationLock));
    });
}

void LoadSaveHelper::writeNow(const engine::BackupPaths& paths, const std::string& bytes,
                              const engine::ReadBackCheck& check) {
    engine::keepAsideWhatIsNotAFile(paths);
    report(engine::writeWithBackup(paths, bytes, check, g_rotationLock));
}

void LoadSaveHelper::WaitForWrites() {
    writer().waitIdle();
}

} // namespace Verdane
