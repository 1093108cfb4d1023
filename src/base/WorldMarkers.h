#pragma once

namespace engine {
class GameObject;
}

/// The HUD's markers of world objects as the world and the items reach them: a drop bag and a
/// timed building keep their marker's countdown up to date through it. The HUD installs the
/// real one; until then no marker is shown.
class WorldMarkers {
public:
    virtual ~WorldMarkers() = default;
    /// The object's marker, made on first use, shows that many seconds left (none at 0 or less).
    virtual void SetTimer(engine::GameObject& /*target*/, float /*seconds*/) {}
    /// Takes the object's marker away (the object leaves the world without being destroyed).
    virtual void StopTracking(engine::GameObject& /*target*/) {}

    static WorldMarkers& Current();
    /// Installs the HUD's side (not owned); none goes back to the default.
    static void Install(WorldMarkers* markers);
};
