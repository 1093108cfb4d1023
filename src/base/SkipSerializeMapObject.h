#pragma once

#include "engine/objects/Component.h"

/// Put on a parent object: the unique objects directly under it are left out by the id tools
/// and by the bake. A world activator derives from it, since what it reveals is placed by the
/// activator and not by the bake.
class SkipSerializeMapObject : public engine::Component {};
