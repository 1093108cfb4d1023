#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {

/// Draws a sprite (or a plain colour without one): stretched, nine-sliced, or filled part way
/// along a direction or around the centre (cooldown sweeps, bars). An image that keeps its
/// picture's aspect is an icon and draws nothing while it has no sprite.
class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left (where the sweep starts).
    using FillOrigin = int;

    const SpriteRef& sprite() const { return m_sprite; }
    void setSprite(SpriteRef s) { set(m_sprite, std::move(s)); }
    Type type() const { return m_type; }
    void setType(Type t) { set(m_type, t); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod m) { set(m_fillMethod, m); }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(FillOrigin o) { set(m_fillOrigin, o); }
    bool fillClockwise() const { return m_clockwise; }
    void setFillClockwise(bool v) { set(m_clockwise, v); }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float f) { set(m_fillAmount, f < 0 ? 0.0f : (f > 1 ? 1.0f : f)); }
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool v) { set(m_preserveAspect, v); }

    /// The picture the layout named for this image ("UI/Hud/Gear"), kept whatever sprite it
    /// shows later, so a check can tell an image meant to show a picture from a plain panel.
    const std::string& requestedSprite() const { return m_requested; }
    void setRequestedSprite(std::string name) { m_requested = std::move(name); }
    /// True when the sprite has a picture to draw (an image with pixels or a camera's target);
    /// false when it draws the plain white fallback.
    bool hasPicture() const;

    void populate(UiMeshBuilder& out, const RectTransform& rect, float alpha) override;
    float preferredSize(int axis) override { return m_sprite ? m_sprite->size[axis] : -1; }

private:
    template <class T> void set(T& field, T value) {
        if (field != value) changed();
        field = std::move(value);
    }
    void sliced(UiMeshBuilder& out, UiRect r, glm::u8vec4 colour);
    void filled(UiMeshBuilder& out, UiRect r, glm::u8vec4 colour);
    void radial(UiMeshBuilder& out, UiRect r, glm::u8vec4 colour);

    SpriteRef m_sprite;
    std::string m_requested;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = 0;
    bool m_clockwise = true;
    float m_fillAmount = 1;
    bool m_preserveAspect = false;
};

} // namespace engine
