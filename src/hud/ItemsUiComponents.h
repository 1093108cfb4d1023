#pragma once

/// Makes the item screens' components readable from layout files.
void RegisterItemsUiComponents();
