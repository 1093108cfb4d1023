#pragma once

/// The streaming of world cells around the player. The island's cell loader installs itself;
/// until then nothing streams.
class WorldCellLoader {
public:
    virtual ~WorldCellLoader() = default;
    /// Stops a running load and loads the cells around the player again (resource cells only
    /// when `square` is clear).
    virtual void UpdateCells(bool /*square*/) {}
    /// Takes the view distance setting anew and re-checks every cell.
    virtual void UpdateCameraDistance() {}

    static WorldCellLoader& Current();
    /// Installs the loader (not owned); none goes back to doing nothing.
    static void Install(WorldCellLoader* loader);
};
