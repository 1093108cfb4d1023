#pragma once

/// Makes the item screens' components readable from layout files. Called by the core
/// registration, so one call covers every interface component.
void RegisterItemsUiComponents();
