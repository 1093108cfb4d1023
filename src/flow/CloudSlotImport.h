#pragma once

#include "services/SlotStore.h"

#include <functional>

/// Brings a cloud game into a local slot: the player picks it in the service's picker, it is
/// read and checked as a slot record, and, after the player agrees to replace a game the slot
/// already holds, it is written to the slot through the save cycle and the slot is bound to
/// that cloud file. The game is not started; the player loads the slot afterwards.
class CloudSlotImport {
public:
    /// The record once it is handed to the slot files; none when the import ends anywhere
    /// before (no sign-in, nothing picked, unreadable, declined).
    using Done = std::function<void(SlotRecordPtr imported)>;

    static void Start(int slot, Done done = {});
};
