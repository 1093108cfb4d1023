#pragma once

namespace engine {
class Templates;
}

/// The creature object templates under "prefab/Dinos/": a low-poly body of plain shapes in the
/// island's colours with jointed legs, neck, tail and wings, its animator, sound set, target
/// zone and health bar; and the carcass "Pray" that carnivores may start their lives eating.
namespace CreatureTemplates {

void Register(engine::Templates& templates);

} // namespace CreatureTemplates
