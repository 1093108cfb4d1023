#pragma once

/// The number of the slot in play, for the owners of per-slot files below the slot files. The
/// slot files install their reader when they are linked in; until then no slot is current.
class CurrentSlot {
public:
    /// -1 when no slot is current.
    static int Get();
    /// Installs the reader; none goes back to no slot.
    static void Install(int (*reader)());
};
