#pragma once

// The looks of a tutorial glow behind an element; the menu's pages ask for them by kind.
namespace Verdane::Interface::Game::Tutorial {

enum class GlowTarget {
    InventorySlot = 0,
    InventoryButton = 1,
    TabOptionSlot = 2,
    AxeSlot = 3,
    Apple = 4,
    Rope = 5,
    InventoryMenu = 6,
};

} // namespace Verdane::Interface::Game::Tutorial
