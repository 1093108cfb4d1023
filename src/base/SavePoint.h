#pragma once

#include "engine/objects/Component.h"

/// Marks a bed: placing it sets the island's save point.
class SavePoint : public engine::Component {};
