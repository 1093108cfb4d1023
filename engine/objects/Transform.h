#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Placement of an object in its parent's space, and its place among its siblings.
/// Y is up; forward is +Z. World pose is cached per transform and recomputed only after this
/// transform or one of its ancestors changed (or the hierarchy did).
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return m_owner; }

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        invalidate();
    }
    void setLocalRotation(const glm::quat& r) {
        m_localRotation = glm::normalize(r);
        invalidate();
    }
    void setLocalScale(const glm::vec3& s) {
        m_localScale = s;
        invalidate();
    }

    glm::vec3 position() const;
    glm::quat rotation() const {
        if (m_stale & kRotation)
            refreshRotation();
        return m_worldRotation;
    }
    glm::vec3 lossyScale() const {
        if (m_stale & kScale)
            refreshScale();
        return m_worldScale;
    }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;             ///< world rotation in degrees
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const {
        if (m_stale & kMatrix)
            refreshMatrix();
        return m_world;
    }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Turns about a world axis by degrees.
    void rotateAround(const glm::vec3& worldAxis, float degrees);
    /// Turns so forward points at the target, keeping worldUp as up where possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return m_parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
    /// A parent inside this object's own subtree is refused.
    bool setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return int(m_children.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    /// A descendant by "a/b/c" path of child names; none when any step is missing.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

private:
    friend class GameObject;
    friend class Engine;
    // Which parts of the world pose are out of date. When every part of a transform is, every
    // part of each descendant is too: a part is brought up to date only after the parent's.
    enum Stale : unsigned char { kMatrix = 1, kRotation = 2, kScale = 4, kAll = 7 };

    void detachChild(Transform* child);
    /// Marks this transform's world pose, and that of every descendant, as out of date.
    void invalidate();
    void refreshMatrix() const;
    void refreshRotation() const;
    void refreshScale() const;

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0};
    glm::quat m_localRotation{1, 0, 0, 0};
    glm::vec3 m_localScale{1};
    mutable glm::mat4 m_world{1};
    mutable glm::quat m_worldRotation{1, 0, 0, 0};
    mutable glm::vec3 m_worldScale{1};
    mutable unsigned char m_stale = kAll;
};

} // namespace engine
