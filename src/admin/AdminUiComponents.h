#pragma once

/// Makes the admin panel readable from layout files.
void RegisterAdminUiComponents();
