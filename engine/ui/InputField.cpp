/*
 * Holds the entry's text and mirrors it on screen. Code sets, typed insertions and deletions all
 * end in set, which rebuilds the string one code point at a time through accepts, then updates the
 * text component and placeholder before listeners hear of the change. Focus is not stored here:
 * the interface system holds it, and this code asks for it or changes it.
 */
#include "engine/ui/InputField.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Code points from 0x80 up take two to four bytes with six bits in each trailing byte: 0xE9 gives
// 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}
} // namespace

void InputField::setText(std::string text) {
    set(std::move(text), true);
}
void InputField::setTextWithoutNotify(std::string text) {
    set(std::move(text), false);
}

void InputField::set(std::string text, bool notify) {
    // Code sets pass the same filter as typing, so the field never holds what it would refuse.
    std::string clean;
    // n counts code points kept, not read, so refused ones use up no limit: with a limit of 3, an
    // integer field turns "12a45" into "124".
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = decodeUtf8(text, i);
        if (characterLimit > 0 && n >= std::size_t(characterLimit)) break;
        if (accepts(cp, n) && !(contentType == ContentType::DecimalNumber && cp == '.' &&
                                clean.find('.') != std::string::npos)) {
            appendUtf8(clean, cp);
            ++n;
        }
    }
    // An unchanged result ends here, so input that was wholly refused raises no event.
    if (clean == m_text) return;
    m_text = std::move(clean);
    refresh();
    if (notify) onValueChanged.invoke(m_text);
}

bool InputField::accepts(char32_t cp, std::size_t position) const {
    if (cp < 0x20 || cp == 0x7F) return false;
    switch (contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        return (cp >= '0' && cp <= '9') || (cp == '-' && position == 0);
    case ContentType::DecimalNumber:
        return (cp >= '0' && cp <= '9') || (cp == '-' && position == 0) || cp == '.';
    }
    return false;
}

void InputField::setTextComponent(Text* t) {
    m_textComponent = t;
    if (t) t->setRichText(false);
    refresh();
}

void InputField::setPlaceholder(Graphic* g) {
    m_placeholder = g;
    refresh();
}

void InputField::refresh() {
    if (Text* t = m_textComponent.get()) t->setText(m_text);
    if (Graphic* p = m_placeholder.get()) p->setEnabled(m_text.empty());
}

bool InputField::focused() const {
    return UiSystem::of(engine()).focusedInput() == this;
}

void InputField::onPointerClick(PointerEventData&) {
    if (isInteractable()) UiSystem::of(engine()).setFocusedInput(this);
}

void InputField::OnDisable() {
    // Without the check, disabling this field would take the focus from another one.
    if (focused()) UiSystem::of(engine()).setFocusedInput(nullptr);
}

void InputField::insert(std::string_view utf8) {
    // Input goes at the end and the whole string is filtered again, so in a decimal field "1.5"
    // plus ".2" gives "1.52".
    std::string next = m_text;
    next.append(utf8);
    setText(std::move(next));
}

void InputField::deleteBack() {
    if (m_text.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole code point is
    // removed.
    std::size_t end = m_text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)
        --end;
    setText(m_text.substr(0, end));
}

void InputField::onFocusLost() {
    onEndEdit.invoke(m_text);
}

} // namespace engine
