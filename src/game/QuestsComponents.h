#pragma once

/// Puts the action log behind the game's start, its slot saves and a new game's reset.
void RegisterQuestsComponents();
