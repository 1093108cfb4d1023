#pragma once

#include "engine/objects/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class UiImage;
class Text;

/// A caption that opens a list of options (text and optional picture) when tapped; choosing one
/// sets the value and runs the change listeners. The list is built over the canvas each time
/// it opens and a tap outside it closes it.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    struct Option {
        std::string text;
        SpriteRef image;
    };
    UiEvent<int> onValueChanged;

    const std::vector<Option>& options() const { return m_options; }
    void clearOptions();
    void addOptions(std::vector<Option> options);
    int value() const { return m_value; }
    void setValue(int v);
    void setValueWithoutNotify(int v);
    /// Writes the chosen option's text and picture into the caption.
    void refreshShownValue();

    void setCaptionText(Text* t) {
        m_captionText = t;
        refreshShownValue();
    }
    void setCaptionImage(UiImage* i) {
        m_captionImage = i;
        refreshShownValue();
    }
    Text* captionText() const { return m_captionText.get(); }
    float itemHeight = 40;
    int itemFontSize = 20;

    bool expanded() const { return bool(m_list); }
    void show();
    void hide();
    GameObject* list() const { return m_list.get(); }

    void onPointerClick(PointerEventData& e) override;
    void OnDisable() override { hide(); }

private:
    void set(int v, bool notify);

    std::vector<Option> m_options;
    int m_value = 0;
    Ref<Text> m_captionText;
    Ref<UiImage> m_captionImage;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

} // namespace engine
