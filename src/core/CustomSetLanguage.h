#pragma once

#include "engine/app/SystemLanguage.h"
#include "engine/objects/Component.h"

/// Picks the text package's language when its scene starts: the stored choice, else the device's
/// language, else English; a device in Ukrainian or Belarusian reads Russian.
class CustomSetLanguage : public engine::Component {
public:
    bool _autoSelectLanguage = true;
    engine::SystemLanguage StartLanguage = engine::SystemLanguage::English;

    void Awake() override;
};
