#pragma once

namespace engine {
class Templates;
}

/// The object templates of the building pieces under "prefab/Buildings/", one per building item
/// and named after it: low plain-shape models in the island's colours, each with its placement
/// kind, the box that gives its size, a tint overlay for the ghost and the parts the pieces use
/// (wall posts, door leaves and volumes, flames, the bed's save point, the chest).
namespace BuildingPieces {

void Register(engine::Templates& templates);

} // namespace BuildingPieces
