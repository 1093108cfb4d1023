/*
 * Scatters templates over a terrain group by group, drawing random points and keeping those that
 * pass the ground, rock, height and flatness tests. Accepted objects join the run at once, and
 * later candidates are tested against them, so group order matters. Every random choice comes from
 * the caller's generator, which makes a run repeatable from the same generator state and input.
 */
#include "environment/ObjectScatter.h"

#include <algorithm>
#include <cmath>

namespace ObjectScatter {

namespace {

// Refused points use up attempts too, so a group on crowded or unsuitable ground can end with
// fewer objects than asked for, without an error.
constexpr int kAttempts = 1000;

// Works in plan view: height is ignored and the box edges count as inside. Only the candidate's
// centre point is tested, so the footprints of two objects may still overlap.
bool blocks(const ScatteredObject& o, const std::vector<std::string>& rockLayers, float x, float z) {
    if (std::find(rockLayers.begin(), rockLayers.end(), o.layer) == rockLayers.end()) return false;
    return x >= o.boundsMin.x && x <= o.boundsMax.x && z >= o.boundsMin.z && z <= o.boundsMax.z;
}

void worldBounds(const ScatterTemplate& t, const glm::vec3& at, const glm::quat& q, glm::vec3& lo,
                 glm::vec3& hi) {
    lo = glm::vec3(INFINITY);
    hi = glm::vec3(-INFINITY);
    // The three bits of k pick min or max on each axis, so k = 5 is max x, min y, max z. All eight
    // corners are needed because a turn can make any of them the extreme one.
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 c((k & 1) ? t.boundsMax.x : t.boundsMin.x, (k & 2) ? t.boundsMax.y : t.boundsMin.y,
                          (k & 4) ? t.boundsMax.z : t.boundsMin.z);
        const glm::vec3 p = at + q * c;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

/// The turn that takes the up direction onto n.
glm::quat upTo(const glm::vec3& n) {
    const glm::vec3 up(0, 1, 0);
    const float d = glm::dot(up, n);
    // Near straight up or down the cross product below shrinks to nothing and could not be
    // normalised, so both cases get a fixed answer. n must have unit length for the acos.
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(up, n)));
}

} // namespace

ScatterRun RandomlyPlaceObjectsOnSurface(const ObjectsData& data, const ScatterSurface& s,
                                         engine::Random& rng) {
    ScatterRun run;
    if (!data.updateSceneObjects || data.arraysOfObjects.empty()) return run;
    if (!s.terrain || s.terrain->resolution < 2) {
        run.error = "You have no terrain in this scene!";
        return run;
    }
    auto groundAt = [&](float x, float z) { return TerrainMesh::CastDown(*s.terrain, x, z); };

    for (std::size_t g = 0; g < data.arraysOfObjects.size(); ++g) {
        const ObjectDataVariables& group = data.arraysOfObjects[g];
        // A skipped group adds no holder to run.groups.
        if (group.numberOfObjects == 0 || group.objectsToSpawn.empty()) continue;
        run.groups.push_back(group.groupName);
        int placed = 0;
        for (int attempt = 0; attempt < kAttempts && placed < group.numberOfObjects; ++attempt) {
            const int ti = rng.range(0, int(group.objectsToSpawn.size()));
            const ScatterTemplate& t = group.objectsToSpawn[std::size_t(ti)];
            if (t.name.empty()) {
                run.error = "Group " + group.groupName +
                            " has an empty template entry: were its fields left unfilled?";
                return run;
            }
            float ox, oz;
            // Redraws until the point falls in the unit circle, which spreads points evenly over
            // the disc; the number of draws therefore varies.
            do {
                ox = rng.range(-1.0f, 1.0f);
                oz = rng.range(-1.0f, 1.0f);
            } while (ox * ox + oz * oz > 1);
            ox *= s.radius;
            oz *= s.radius;

            const auto hit = groundAt(ox, oz);
            if (!hit) continue;
            const bool onRock =
                std::any_of(run.objects.begin(), run.objects.end(),
                            [&](const ScatteredObject& o) { return blocks(o, s.rockLayers, ox, oz); });
            if (onRock) continue;
            // Measured from the lowest ground the height settings allow, so beachProximity keeps
            // objects that far above the shore.
            const float above = hit->point.y - s.baseY;
            // The limit itself is refused: with minHeight 2 and beachProximity 3, ground 5 above
            // the base fails and 5.1 passes.
            if (!(above > s.minHeight + group.beachProximity)) continue;
            if (group.highestAboveBase && !(above < *group.highestAboveBase)) continue;

            float low = INFINITY, high = -INFINITY;
            // Samples the ground under the four corners of the template's box as stored, before
            // any turn is applied.
            for (int k = 0; k < 4; ++k) {
                const float cx = ox + ((k & 1) ? t.boundsMax.x : t.boundsMin.x);
                const float cz = oz + ((k & 2) ? t.boundsMax.z : t.boundsMin.z);
                const auto c = groundAt(cx, cz);
                const float h = c ? c->point.y : 0.0f; // a corner off the terrain reads as height 0
                low = std::min(low, h);
                high = std::max(high, h);
            }
            // The object must be more than four times as tall as the ground drop beneath it: one 8
            // high accepts a drop of 1.9 but not 2.
            if (group.spawnOnFlat &&
                !(std::fabs(t.boundsMax.y - t.boundsMin.y) - 4 * std::fabs(high - low) > 0))
                continue;

            glm::quat rotation = t.rotation;
            // A random turn wins over the surface turn, and either one replaces the template's own
            // rotation.
            if (group.randomOrientation)
                rotation = glm::angleAxis(glm::radians(float(rng.range(0, 360))), glm::vec3(0, 1, 0));
            else if (group.orientToSurface)
                rotation = upTo(hit->normal);

            ScatteredObject o;
            // Indexes data.arraysOfObjects, not run.groups, which lacks the skipped groups.
            o.group = int(g);
            o.templateIndex = ti;
            o.name = t.name;
            // Without spawnOnPivot the object is set at the lowest corner height, so on a slope it
            // sinks in rather than hanging over the low side.
            o.position =
                glm::vec3(hit->point.x, group.verticalSpawnOffset + (group.spawnOnPivot ? hit->point.y : low),
                          hit->point.z);
            o.rotation = rotation;
            worldBounds(t, o.position, rotation, o.boundsMin, o.boundsMax);
            o.layer = group.spawnOnThatGroup ? kTempLayer : kStaticShadowCaster;
            run.objects.push_back(std::move(o));
            ++placed;
        }
    }
    // Done only after the last group, since the final layer would make these objects block later
    // groups under the default rockLayers.
    for (auto& o : run.objects)
        if (o.layer == kTempLayer) o.layer = kStaticShadowCaster;
    return run;
}

} // namespace ObjectScatter
