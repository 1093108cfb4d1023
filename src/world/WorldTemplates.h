#pragma once

namespace engine {
class Templates;
}

/// The object templates of the islands' baked cells' scenery ("prefab/Static/") and resources
/// ("prefab/Resources/"), each drawn from plain shapes and carrying its kind. The resource
/// behaviours put their own components on the same templates; the creatures register their own.
namespace WorldTemplates {

void Register(engine::Templates& templates);

} // namespace WorldTemplates
