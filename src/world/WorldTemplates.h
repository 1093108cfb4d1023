#pragma once

namespace engine {
class Templates;
}

/// The object templates the islands' baked cells name: scenery under "prefab/Static/", resources
/// under "prefab/Resources/" and creatures under "prefab/Dinos/", each drawn from plain shapes and
/// carrying its kind. The resource and creature behaviours put their own components on the same
/// templates.
namespace WorldTemplates {

void Register(engine::Templates& templates);

} // namespace WorldTemplates
