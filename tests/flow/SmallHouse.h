#pragma once

#include "core/ParseObjects.h"
#include "base/ItemCollection.h"
#include "player/MyPlayer.h"

#include <glm/vec3.hpp>

#include <array>

/// A small house the player builds through the hub, its pieces numbered 1, 2, ... in this order:
/// a foundation, three walls (one with a window), a wall with a doorway and its door, a roof, a
/// bed and a chest inside, and a camp fire before the door.
namespace small_house {

struct Piece {
    const char* name;
    glm::vec3 at; ///< from the foundation's position
    int heading;
    int under; ///< the piece it stands on, by number; -1 for the ground
};

inline constexpr std::array<Piece, 10> kPieces{{
    {"WoodFoundation", {0, 0, 0}, 0, -1},
    {"WoodWall", {0, 4, 5}, 90, 1},
    {"WoodWall", {5, 4, 0}, 0, 1},
    {"WoodWallWindow", {-5, 4, 0}, 180, 1},
    {"WoodWallDoor", {0, 4, -5}, 270, 1},
    {"WoodDoor", {0, 4, -5}, 270, 5},
    {"WoodRoof", {0, 7.5f, 0}, 0, 2},
    {"BedSmallInterior", {2, 4, 2}, 0, 1},
    {"ChestSmallInterior", {-2, 4, 2}, 0, 1},
    {"Firecamp", {0, 0.5f, -9}, 0, -1},
}};
inline constexpr int kChest = 9;

/// Gives the player each piece and places it at the base position.
inline void build(const glm::vec3& base) {
    MyPlayer& hub = MyPlayer::instance();
    const ItemCollection& items = *ParseObjects::instance().items();
    for (const Piece& p : kPieces) {
        hub.AddItem(p.name, 1, true);
        hub.BuildingSpawn(items.GetIdByName(p.name), p.under, base + p.at, p.heading);
    }
}

} // namespace small_house
