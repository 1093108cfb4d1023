#pragma once

/// Makes the admin panel readable from layout files; called with the other core components.
void registerAdminLayoutComponents();
