#pragma once

/// Registers the activators' layout components (the donation window) and installs the activator
/// manager as the slot's activator registry.
void RegisterActivatorsComponents();
