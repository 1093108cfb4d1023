#pragma once

/// How a building piece stands: the item table's "build_floor" property, and the placement
/// controller's two modes (move, delete) beside the piece types.
enum class BuildFloor : int {
    none = -1,
    onTerrain = 0,
    onFloorGrid = 1,
    inbuilt = 2,
    asFloor = 3,
    asRoof = 4,
    onFloor = 5,
    onWall = 6,
    terrainGrid = 7,
    any = 250,
    move = 254,
    delete_ = 255, ///< written "delete"
};
