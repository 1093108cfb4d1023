#pragma once

#include <string>

/// The cloud copy of a slot save. The slot files hand it the exact bytes they are writing when
/// a save is made with the cloud copy on; the copy goes to the slot's cloud file, with the cover
/// picture and the play time, once the main-thread queue is next drained.
class CloudSlotCopy {
public:
    /// The cover picture in the shipped content.
    static constexpr const char* kCoverFile = "logo_cloud.png";
    static constexpr std::size_t kMaxCoverBytes = std::size_t(1) << 20;

    /// Queues the copy. When its turn comes it does nothing unless the player is signed in, the
    /// market has cloud saves and the slot is bound to a cloud file; the cover is read off the
    /// main thread and the write then goes to the cloud saves.
    static void Queue(int slot, std::string bytes, double playedSeconds);
};
