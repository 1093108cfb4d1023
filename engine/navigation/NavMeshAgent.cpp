/*
 * Moves an object along a path on the navigation mesh. Enabling or warping ties the agent to a
 * polygon; a destination then becomes a list of corners, and step(), called each frame, steers
 * toward the current corner, limits the change of velocity, slides along the surface and writes
 * the transform. Before moving, it compares a stored generation, mesh version and last written
 * position with the present ones, to notice a new mesh, carved obstacles or an object moved from
 * outside. Most calls need the agent attached first and fail without a polygon.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/app/Engine.h"
#include "engine/navigation/Navigation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kArrive = 1e-3f;

// Steering works on the ground plane; height comes from the mesh surface.
glm::vec3 flat(const glm::vec3& v) {
    return {v.x, 0, v.z};
}
} // namespace

NavMesh* NavMeshAgent::mesh() const {
    return m_nav ? m_nav->navMesh() : nullptr;
}

bool NavMeshAgent::attach(const glm::vec3& position) {
    m_poly = 0;
    // Recorded before the mesh is looked up, so a change of generation is handled once even when
    // there is no mesh to attach to.
    m_generation = m_nav ? m_nav->generation() : 0;
    NavMesh* nm = mesh();
    if (!nm) return false;
    m_meshVersion = nm->version();
    glm::vec3 reach(std::max(radius * 4, 2.0f), std::max(height, 2.0f), std::max(radius * 4, 2.0f));
    glm::vec3 nearest;
    m_poly = nm->findNearest(position, reach, areaMask, nearest);
    if (m_poly) m_position = nearest;
    return m_poly != 0;
}

void NavMeshAgent::place() {
    if (!updatePosition) return;
    // Remembers what was written, so that step() can tell its own placement from a move made by
    // other code.
    m_written = m_position + glm::vec3(0, baseOffset, 0);
    transform().setPosition(m_written);
}

void NavMeshAgent::OnEnable() {
    m_nav = engine().system<Navigation>();
    m_velocity = glm::vec3(0);
    if (attach(transform().position() - glm::vec3(0, baseOffset, 0))) place();
}

void NavMeshAgent::OnDisable() {
    resetPath();
    m_poly = 0;
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    resetPath();
    if (!attach(position)) return false;
    place();
    return true;
}

void NavMeshAgent::resetPath() {
    m_corners.clear();
    m_corner = 0;
    m_hasPath = false;
    m_remaining = 0;
    m_status = NavMeshPathStatus::Invalid;
    m_velocity = glm::vec3(0);
}

bool NavMeshAgent::calculatePath(const glm::vec3& target, NavMeshPath& path) const {
    path.clear();
    NavMesh* nm = mesh();
    return nm && m_poly && nm->calculatePath(m_position, target, areaMask, path);
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    if (!m_poly) return false;
    m_destination = target;
    if (!calculatePath(target, m_scratch)) return false;
    return follow(m_scratch);
}

bool NavMeshAgent::setPath(const NavMeshPath& path) {
    if (!m_poly || path.status == NavMeshPathStatus::Invalid || path.corners.empty()) return false;
    m_destination = path.corners.back();
    return follow(path);
}

bool NavMeshAgent::follow(const NavMeshPath& path) {
    m_corners.assign(path.corners.begin(), path.corners.end());
    m_status = path.status;
    m_hasPath = !m_corners.empty();
    // The first corner is where the path starts, normally under the agent already.
    m_corner = m_corners.size() > 1 ? 1 : 0;
    // Marks the path as planned on the current mesh; otherwise the next step would plan it again.
    m_meshVersion = mesh() ? mesh()->version() : 0;
    updateRemaining();
    return m_hasPath;
}

bool NavMeshAgent::replan() {
    if (!calculatePath(m_destination, m_scratch)) {
        // resetPath zeroes the velocity. Restoring it lets the agent slow down at its normal rate
        // when the path is lost, instead of stopping dead.
        glm::vec3 keepVelocity = m_velocity;
        resetPath();
        m_velocity = keepVelocity;
        return false;
    }
    return follow(m_scratch);
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    return m_hasPath && m_corner < m_corners.size() ? m_corners[m_corner] : m_position;
}

void NavMeshAgent::updateRemaining() {
    if (!m_hasPath) {
        m_remaining = 0;
        return;
    }
    // Adds the stretch to the current corner and the legs after it: 3 to the corner and one leg of
    // 4 leave 7.
    float sum = glm::distance(m_position, m_corners[m_corner]);
    for (std::size_t i = m_corner + 1; i < m_corners.size(); ++i)
        sum += glm::distance(m_corners[i - 1], m_corners[i]);
    m_remaining = sum;
}

void NavMeshAgent::Update() {
    step(engine().time().deltaTime());
}

void NavMeshAgent::step(float dt) {
    if (!m_nav) return;
    // A new mesh invalidates every polygon reference; so does the object being moved by others.
    if (m_nav->generation() != m_generation) {
        resetPath();
        if (attach(transform().position() - glm::vec3(0, baseOffset, 0))) place();
    } else if (updatePosition && transform().position() != m_written) {
        if (attach(transform().position() - glm::vec3(0, baseOffset, 0)) && m_hasPath) replan();
    }
    NavMesh* nm = mesh();
    if (!nm || !m_poly || dt <= 0) return;
    if (m_hasPath && nm->version() != m_meshVersion) {
        // Carving may have replaced the polygon underfoot, so the agent is attached again before
        // planning, which starts from its position.
        if (!nm->isValid(m_poly)) attach(m_position);
        replan();
    }

    glm::vec3 desired(0);
    if (m_hasPath && !m_isStopped) {
        // Corners already reached are passed; the last one is the goal.
        while (m_corner + 1 < m_corners.size() &&
               glm::length(flat(m_corners[m_corner] - m_position)) <= kArrive)
            ++m_corner;
        updateRemaining();
        glm::vec3 toCorner = flat(m_corners[m_corner] - m_position);
        float d = glm::length(toCorner);
        bool last = m_corner + 1 == m_corners.size();
        float left = m_remaining - stoppingDistance;
        if (d > kArrive && !(last && left <= kArrive)) {
            float want = speed;
            // The highest speed that can still stop in the distance left is sqrt(2 × acceleration
            // × distance). At acceleration 8, 0.25 units left allow 2 units per second, while 1
            // unit allows 4 and the default speed of 3.5 applies.
            if (autoBraking && last && acceleration > 0)
                want = std::min(want, std::sqrt(2 * acceleration * std::max(0.0f, left)));
            desired = toCorner / d * want;
        }
    }
    // Velocity changes by at most acceleration × dt toward what the path asks for.
    glm::vec3 dv = desired - m_velocity;
    float maxDv = acceleration * dt;
    float ldv = glm::length(dv);
    // With acceleration 8 and a step of 0.02 s the change is at most 0.16. The zero test avoids
    // dividing by a zero length.
    m_velocity = ldv <= maxDv || ldv == 0 ? desired : m_velocity + dv / ldv * maxDv;

    glm::vec3 move = m_velocity * dt;
    // Never step past the corner being walked to: the next frame turns toward the next one.
    if (m_hasPath) {
        glm::vec3 toCorner = flat(m_corners[m_corner] - m_position);
        float d = glm::length(toCorner), l = glm::length(move);
        if (l > d && l > 0) move *= d / l;
    }
    if (glm::length(move) > 0) {
        glm::vec3 result;
        m_poly = nm->moveAlongSurface(m_poly, m_position, m_position + move, areaMask, result);
        // The velocity reported is the motion made, after the corner clamp and the mesh's edges.
        m_velocity = flat(result - m_position) / dt;
        m_position = result;
    } else {
        m_velocity = glm::vec3(0);
    }
    if (m_hasPath) updateRemaining();

    if (updateRotation && glm::length(flat(m_velocity)) > 1e-4f) {
        glm::vec3 dir = glm::normalize(flat(m_velocity));
        glm::vec3 fwd = flat(transform().forward());
        float current = glm::length(fwd) > 0 ? std::atan2(fwd.x, fwd.z) : 0;
        float target = std::atan2(dir.x, dir.z);
        // Takes the shorter way round: from 170 to -170 degrees the raw difference is -340, which
        // becomes +20.
        float delta = std::remainder(target - current, 2 * float(M_PI));
        float maxTurn = glm::radians(angularSpeed) * dt;
        float turn = std::clamp(delta, -maxTurn, maxTurn);
        // Sets a pure yaw, so any pitch or roll on the object is dropped while it moves.
        transform().setRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
    }
    place();
}

} // namespace engine
