#include "base/DataFiles.h"

#include "engine/app/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/threads/WorkerPool.h"

namespace DataFiles {

std::filesystem::path Root() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->dataFolder().root() : engine::DataFolder::defaultPath();
}

engine::WorkerPool& Writer(Kind kind) {
    static engine::WorkerPool slots(1);
    static engine::WorkerPool sideFiles(1);
    return kind == Kind::Slots ? slots : sideFiles;
}

void WaitForWriters() {
    // A side-file write may be queued by the slot writer's report and the other way round, so
    // the first is waited for again once the second is idle.
    Writer(Kind::Slots).waitIdle();
    Writer(Kind::SideFiles).waitIdle();
    Writer(Kind::Slots).waitIdle();
}

} // namespace DataFiles
