#pragma once

/// The player's item sounds that the inventory plays. The player's sound set installs itself;
/// until then they are silent.
class ItemSounds {
public:
    virtual ~ItemSounds() = default;
    /// An equipped item broke or was removed.
    virtual void Breakitem() = 0;

    static ItemSounds& Current();
    /// Installs the sounds (not owned); none goes back to silence.
    static void Install(ItemSounds* sounds);
};
