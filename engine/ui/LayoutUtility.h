#pragma once

namespace engine {

class RectTransform;

/// The sizes an element asks layouts for, from its layout element, layout group and graphics.
namespace LayoutUtility {
float minSize(RectTransform& rt, int axis);
float preferredSize(RectTransform& rt, int axis);
float flexibleSize(RectTransform& rt, int axis);
bool ignoresLayout(const RectTransform& rt);
} // namespace LayoutUtility

} // namespace engine
