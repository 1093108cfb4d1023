#pragma once

#include <filesystem>

namespace engine {
class WorkerPool;
}

/// Where the game's files go and the threads that write them.
namespace DataFiles {

/// The running engine's persistent data folder; the default one when no engine runs.
std::filesystem::path Root();

/// The kinds of file that each have their own writer thread.
enum class Kind { Slots, SideFiles };

/// One writer thread per kind: two saves of the same kind never overlap and land in the order
/// they were made, while a slot save does not wait behind a side file.
engine::WorkerPool& Writer(Kind kind);

/// Returns once every write queued on either writer thread has landed (or failed, the old file
/// kept). The game calls it at quit, before anything a write uses is destroyed.
void WaitForWriters();

} // namespace DataFiles
