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

} // namespace DataFiles
