/*
 * Looks up an element's attributes by name, passing over those in a namespace, and converts their
 * values to bool or float, with the caller's fallback standing in when the attribute is absent or
 * its text does not convert.
 */
#include "engine/xml/XmlElement.h"

#include <charconv>
#include <cmath>

namespace engine::xml {

bool XmlAttributeView::asBool(bool fallback) const {
    const std::string_view v = value();
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return fallback;
}

float XmlAttributeView::asFloat(float fallback) const {
    const std::string_view v = value();
    float f = 0;
    // The end check refuses trailing text ("1.5px" stops at 'p'), and isfinite refuses the "inf"
    // and "nan" that from_chars accepts.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    return ec == std::errc() && end == v.data() + v.size() && std::isfinite(f) ? f : fallback;
}

XmlAttributeView XmlElement::attribute(std::string_view name) const {
    if (!m_n) return XmlAttributeView();
    for (std::uint32_t i = 0; i < m_n->attributeCount; ++i) {
        const XmlAttribute& a = m_n->attributes[i];
        if (!a.ns && std::string_view(a.local, a.localLength) == name) return XmlAttributeView(&a);
    }
    return XmlAttributeView();
}

} // namespace engine::xml
