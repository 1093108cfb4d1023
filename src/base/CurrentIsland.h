#pragma once

#include <cstdint>

/// The id of the island the player is on, as the island manager reports it. Bags and chests are
/// kept per island; until the island manager installs its reader the id is 0.
class CurrentIsland {
public:
    using Reader = std::int16_t (*)();
    static std::int16_t Id();
    /// Installs the reader; none goes back to island 0.
    static void Install(Reader reader);
};
