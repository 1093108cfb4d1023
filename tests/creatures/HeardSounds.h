#pragma once

#include "player/PlayerSounds.h"

#include <string>
#include <vector>

namespace pettest {

/// The player's sounds the pet code asks for, in order, while it is installed.
struct HeardSounds : PlayerSounds {
    std::vector<std::string> heard;
    HeardSounds() { PlayerSounds::Install(this); }
    ~HeardSounds() override { PlayerSounds::Install(nullptr); }
    void SetRide(bool riding) override { heard.push_back(riding ? "mount" : "dismount"); }
    void SwitchPetType(int stance) override { heard.push_back("stance " + std::to_string(stance)); }
};

} // namespace pettest
