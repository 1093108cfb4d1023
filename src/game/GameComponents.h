#pragma once

/// Makes every subsystem's interface components readable from layout files, through each
/// subsystem's own registration. The first call registers them; later calls do nothing. A name
/// two subsystems both register is refused (std::logic_error), so the game does not start.
void RegisterGameComponents();
