#pragma once

/// Which object list of a world cell: resources and other unique objects, or creatures. It also
/// picks the spawn controller that takes a cell's list.
enum class UniqueObjectType : int { Unique = 0, Animal = 1 };
