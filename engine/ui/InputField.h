#pragma once

#include "engine/objects/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiImage.h"

#include "engine/ui/Graphic.h"
#include <string>
#include <string_view>

namespace engine {

class Text;

/// A one-line text entry. A tap focuses it; typed text (injected through the interface system)
/// goes in, filtered by the content type and cut at the character limit; losing focus or
/// submitting ends the edit.
class InputField : public Selectable, public PointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    ContentType contentType = ContentType::Standard;
    /// Most code points accepted; 0 for no limit.
    int characterLimit = 0;

    void setTextComponent(Text* t);
    void setPlaceholder(Graphic* g);
    Text* textComponent() const { return m_textComponent.get(); }
    bool focused() const;

    void onPointerClick(PointerEventData& e) override;
    void OnDisable() override;

    // From the interface system while focused.
    void insert(std::string_view utf8);
    void deleteBack();
    void onFocusLost();

private:
    void set(std::string text, bool notify);
    bool accepts(char32_t cp, std::size_t position) const;
    void refresh();

    std::string m_text;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
};

} // namespace engine
