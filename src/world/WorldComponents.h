#pragma once

/// The world's registrations: the building registry behind the hub, the building screen's
/// layout components and its opener for the item screens.
void RegisterWorldComponents();
