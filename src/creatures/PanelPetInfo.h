#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine
struct NPCTemplate;

/// The facts window of a creature: its name, time of existence, length, height, weight and
/// description from the creature facts table, in a content that scrolls from its top.
class PanelPetInfo : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectContent, rectContentUp, rectContentDown;
    engine::Ref<engine::Text> textName, textTimeExistence, textLenght, textHeight, textWeight, textInfo;
    bool isUpdate = false;

    void Show(const NPCTemplate& npc);
    void Hide();
    /// Fits the lower block to the description and the content to both blocks.
    void UpdateSize();
    void Update() override;
};
