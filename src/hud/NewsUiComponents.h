#pragma once

/// Makes the news window's components readable from layout files.
void RegisterNewsUiComponents();
