#pragma once

#include <optional>

/// What the admin panel reaches in the island scene: the console and frame-rate overlay objects,
/// either of which the island may lack. The island installs the real one; without it there are
/// no overlays.
class AdminIsland {
public:
    virtual ~AdminIsland() = default;
    /// Whether the overlay object is active; none when the island has no such object.
    virtual std::optional<bool> ConsoleActive() { return std::nullopt; }
    virtual std::optional<bool> FpsActive() { return std::nullopt; }
    virtual void SetConsoleActive(bool /*active*/) {}
    virtual void SetFpsActive(bool /*active*/) {}

    static AdminIsland& Current() {
        static AdminIsland none;
        return s_current ? *s_current : none;
    }
    /// Installs the island (not owned); none goes back to the default.
    static void Install(AdminIsland* island) { s_current = island; }

private:
    inline static AdminIsland* s_current = nullptr;
};
