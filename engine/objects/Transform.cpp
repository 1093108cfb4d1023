/*
 * Keeps the tree of transforms and works out world poses on demand. Setters store local values and
 * call invalidate, which pushes stale marks down the subtree; the refresh methods pull the other
 * way, asking the parent for its part first and clearing just their own bit. World setters convert
 * into the parent's space before storing. A change of parent ends by telling the owning object.
 */
#include "engine/objects/Transform.h"

#include "engine/objects/GameObject.h"

#include <algorithm>

namespace engine {

void Transform::invalidate() {
    // Only a full mark may stop the walk: after a matrix read it is 7 & ~1 = 6, and a child may
    // hold a fresh matrix as well.
    if (m_stale == kAll)
        return;
    m_stale = kAll;
    for (Transform* c : m_children)
        c->invalidate();
}

void Transform::refreshMatrix() const {
    // Translation × rotation × scale, written out: the products with the unit matrices only add
    // zeros, so this is the same matrix for less work.
    glm::mat4 local = glm::mat4_cast(m_localRotation);
    local[0] *= m_localScale.x;
    local[1] *= m_localScale.y;
    local[2] *= m_localScale.z;
    local[3] = glm::vec4(m_localPosition, 1);
    m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
    m_stale &= ~kMatrix;
}

void Transform::refreshRotation() const {
    m_worldRotation = m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
    m_stale &= ~kRotation;
}

void Transform::refreshScale() const {
    // A per-axis product that ignores rotation, so for a rotated child of an unevenly scaled
    // parent it only approximates what the matrix does.
    m_worldScale = m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
    m_stale &= ~kScale;
}

glm::vec3 Transform::position() const {
    return m_parent ? glm::vec3(m_parent->localToWorldMatrix() * glm::vec4(m_localPosition, 1)) : m_localPosition;
}

// Creatures and agents set their pose every frame, often to the one they have: the subtree's
// world poses stay good then.
void Transform::setPosition(const glm::vec3& world) {
    // Inverts the parent's matrix, so no ancestor may have a zero scale on any axis.
    const glm::vec3 local = m_parent ? glm::vec3(m_parent->worldToLocalMatrix() * glm::vec4(world, 1)) : world;
    if (local == m_localPosition) return;
    m_localPosition = local;
    invalidate();
}

void Transform::setRotation(const glm::quat& world) {
    const glm::quat local =
        m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * world) : glm::normalize(world);
    if (local == m_localRotation) return;
    m_localRotation = local;
    invalidate();
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(glm::quat(glm::radians(d))); }
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(m_localRotation)); }
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    // Posed joints are set every frame, mostly to the angle they already have: the subtree's
    // world poses stay good then.
    const glm::quat turn(glm::radians(d));
    if (turn == m_localRotation) return;
    m_localRotation = turn;
    invalidate();
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

void Transform::rotateAround(const glm::vec3& axis, float degrees) {
    // The new turn goes on the left, which makes the axis a world one; position is untouched. The
    // axis may have any length but zero.
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A squared length, so targets closer than 1e-6 are ignored: they give no usable direction.
    if (glm::dot(dir, dir) < 1e-12f)
        return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector nearly parallel to the view leaves the roll undefined. With the default up and
    // a target straight overhead the dot is 1, so +Z is used.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f)
        up = glm::vec3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, up));
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so setParent also refuses to make an object its own parent.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor)
            return true;
    return false;
}

bool Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return true;
    if (parent && parent->isChildOf(*this))
        return false;
    // Read before relinking, while the old parent chain still defines the world pose.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    Transform* oldParent = m_parent;
    if (m_parent)
        m_parent->detachChild(this);
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    invalidate();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        // Divides out the parent's scale per axis, keeping its sign: world 6 under parent -2 gives
        // 6 / 2 * -1 = -3. The floor avoids dividing by zero.
        m_localScale = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        invalidate();
    }
    m_owner.onParentChanged(oldParent);
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

Transform* Transform::child(int index) const {
    return index >= 0 && index < int(m_children.size()) ? m_children[size_t(index)] : nullptr;
}

// Takes the first child matching each name and never backtracks, so a later sibling of the same
// name is not tried. For "a/b" the first pass matches "a" and leaves "b"; the second leaves
// nothing and the loop ends. An empty path gives none.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->m_children)
            if (c->m_owner.name() == name) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::siblingIndex() const {
    if (!m_parent)
        return m_owner.rootIndex();
    auto& s = m_parent->m_children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!m_parent) {
        m_owner.setRootIndex(index);
        return;
    }
    auto& s = m_parent->m_children;
    // Relies on setParent keeping this transform in its parent's list. Only the order changes, so
    // no pose goes stale.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

// Far above a real count, so the clamp picks the end: among four siblings, index 3.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

void Transform::detachChild(Transform* child) { std::erase(m_children, child); }

} // namespace engine
