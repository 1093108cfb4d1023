#pragma once

#include "world/BuildBlock.h"

#include "engine/objects/Object.h"

#include <string>
#include <vector>

class WallBeam;

/// The kinds of building piece: how each snaps to the pieces around it and what it must stand
/// on. Names in `NotBuildOn` are forbidden under (or behind) the piece.

/// Foundations and stairs: on a grid, standing on something that is not a roof, stairs or an
/// interior piece.
class BuildBlockType0 : public BuildBlock {
public:
    /// How far the top stands above the highest ground under the piece.
    static constexpr float kDeckAboveGround = 0.5f;
    std::vector<std::string> NotBuildOn{"Roof", "Stairs", "Interior"};
    engine::Ref<engine::GameObject> childObj; ///< shown once placed when no piece stands there

    void InitObjectAction() override;
    void DestroyObjectAction() override;
    glm::vec3 GetCellPos(const glm::vec3& point) override;
    bool Checks() override;
};

/// Walls and fences: on the edge of the clicked piece on the side pointed at, or stacked on a wall.
class BuildBlockType1 : public BuildBlock {
public:
    engine::Ref<WallBeam> LeftBeam, RightBeam;
    mutable float oldPossZ = 1; ///< the last depth step, kept for a purely sideways point

    void InitObjectAction() override;
    void DestroyObjectAction() override;
    glm::vec3 GetCellPos(const glm::vec3& point) override;
    glm::vec3 FindMaxValue(const glm::vec3& d) const override;
    bool Checks() override;
};

/// Doors and windows: into the opening of the wall they are pointed at.
class BuildBlockType2 : public BuildBlock {
public:
    std::vector<engine::Ref<engine::GameObject>> disableObject; ///< hidden while a ghost

    void InitObjectAction() override;
    void DestroyObjectAction() override;
    glm::vec3 GetCellPos(const glm::vec3& point) override;
    bool Checks() override;
    void SetTriggerEnable(bool) override {} // its door volumes always listen
};

/// Floors: next to the clicked piece, level with its top.
class BuildBlockType3 : public BuildBlock {
public:
    std::vector<std::string> NotBuildOn{"Roof", "Interior"};
    glm::vec3 GetCellPos(const glm::vec3& point) override;
    bool Checks() override;
};

/// Roofs: on top of or next to the clicked piece.
class BuildBlockType4 : public BuildBlock {
public:
    std::vector<std::string> NotBuildOn{"Roof", "Stairs"};
    glm::vec3 GetCellPos(const glm::vec3& point) override;
    bool Checks() override;
};

/// Furniture and camp pieces where the ray points: on a floor only (not the bare ground) for
/// `onFloor`, on the ground (not on foundations, floors or farms) for `onTerrain`.
class BuildBlockType6 : public BuildBlock {
public:
    std::vector<std::string> NotBuildOn{"Roof", "Stairs", "Wall", "Interior"};
    void InitObjectAction() override;
    glm::vec3 GetCellPos(const glm::vec3& point) override { return point; }
    bool Checks() override;
};

/// Pieces hung on a wall: a wall behind them is all they need.
class BuildBlockType7 : public BuildBlock {
public:
    std::vector<std::string> NotBuildOn{"Wall"};
    glm::vec3 GetCellPos(const glm::vec3& point) override { return point; }
    bool Checks() override;
};

/// Free-standing interior pieces: on anything but a roof, stairs, a wall or a small interior piece.
class BuildBlockType8 : public BuildBlock {
public:
    std::vector<std::string> NotBuildOn{"Roof", "Stairs", "Wall", "SmallInterior"};
    glm::vec3 GetCellPos(const glm::vec3& point) override { return point; }
    bool Checks() override;
};
