#pragma once

#include <cstdint>
#include <string>

/// One island of the chain: its id, kept in saves and records, and the name of its scene.
struct IslandInfo {
    std::int16_t id = 0;
    std::string sceneName;
};
