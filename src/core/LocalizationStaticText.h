#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

struct EventSetLang;
namespace engine {
class Text;
}

/// Keeps a label showing its key's text in the chosen language. With no key set, the label's own
/// text is taken as the key.
class LocalizationStaticText : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::Text> thisText;

    void Awake() override;
    void OnDestroy() override;
    /// Shows a new key's text at once.
    void UpdateKey(const std::string& newKey);

private:
    void ActionSetLang(const EventSetLang&);
    void show();
};
