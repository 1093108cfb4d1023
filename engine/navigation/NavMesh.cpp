/*
 * Turns triangle meshes into a tiled Detour navigation mesh and answers nearest-point, path and
 * surface-movement queries on it. The bake checks its input, sizes a grid over the bounds, then
 * takes the tiles one by one through Recast; the resulting height layers go into a tile cache, and
 * the polygons are made from those layers. Obstacle changes are queued in the cache and reach the
 * polygons when update() runs, which also raises the version. The const queries write a filter and
 * scratch buffers shared through Detail, so one mesh must not be queried from two threads at once.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Caps the layers buildTile stores for one grid tile and sizes the tile cache to match: a 10 by 10
// grid gets 400 slots.
constexpr int kLayersPerTile = 4;
// Size of the buffer findPath fills. A longer corridor is cut here, so its last polygon is not the
// end polygon and calculatePath reports the path as Partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Recast keeps 0 for "not walkable"; our area N is stored as N + 1 until the polygons are made.
constexpr unsigned char kRecastAreaOffset = 1;

// Tiles are kept uncompressed: islands are small and the copy is the cheapest codec there is.
struct PlainCodec final : dtTileCacheCompressor {
    // A plain copy does not grow, so the input size is already the worst case.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, std::size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, std::size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Turns the Recast areas of a tile's polygons back into ours, with the matching flag bit (Detour's
// default filter refuses polygons whose flags are 0).
struct AreaFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Undoes the offset added while baking: a stored 3 becomes area 2 with flag bit 1 << 2
            // = 4. Recast's own walkable value maps to area 0. The flags are 16 bits wide, so area
            // numbers must stay below 16 to keep their bit.
            int area = polyAreas[i] == RC_WALKABLE_AREA ? 0 : int(polyAreas[i]) - kRecastAreaOffset;
            area = std::clamp(area, 0, NavMeshAreas::kCount - 1);
            polyAreas[i] = (unsigned char)area;
            polyFlags[i] = (unsigned short)(1u << area);
        }
    }
};

// Smears the highest set bit downwards and adds one. The first decrement makes an exact power map
// to itself: 8 becomes 7 and returns 8, while 5 becomes 4, then 7, and returns 8. Zero wraps round
// and returns 0.
unsigned nextPow2(unsigned v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Counts the shifts until nothing is left, which rounds the logarithm down: 512 gives 9, and both
// 0 and 1 give 0.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

// Sole owner of a library object: the destructor hands it to Free, so the early error returns in
// buildTile need no cleanup of their own. Copying is deleted because two owners would free the
// same pointer twice.
template <class T, void (*Free)(T*)> struct Owned {
    T* p;
    explicit Owned(T* p) : p(p) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

void freeTileCache(dtTileCache* t) {
    dtFreeTileCache(t);
}
void freeNavMesh(dtNavMesh* n) {
    dtFreeNavMesh(n);
}
void freeQuery(dtNavMeshQuery* q) {
    dtFreeNavMeshQuery(q);
}

} // namespace

// The order of the members matters. They are destroyed in reverse, so the query goes before the
// mesh it was initialised with, and the cache goes before the codec, allocator and polygon
// processor it was given pointers to.
struct NavMesh::Detail {
    PlainCodec codec;
    dtTileCacheAlloc alloc;
    AreaFlags process;
    Owned<dtTileCache, freeTileCache> cache{dtAllocTileCache()};
    Owned<dtNavMesh, freeNavMesh> mesh{dtAllocNavMesh()};
    Owned<dtNavMeshQuery, freeQuery> query{dtAllocNavMeshQuery()};
    // False turns Recast's logging and timers off.
    rcContext ctx{false};
    float bmin[3], bmax[3];
    int tilesX = 0, tilesZ = 0;
    // Rewritten by filter() for each query; mutable, like the two buffers below, so that const
    // queries can use it without allocating.
    mutable dtQueryFilter filter;
    mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    mutable std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
};

NavMesh::NavMesh() : m_d(std::make_unique<Detail>()) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Detail type.
NavMesh::~NavMesh() = default;

// Validates everything before the first tile is baked, since buildTile indexes the meshes without
// checking again. On any failure the half-built object is released by its unique_ptr and the
// caller gets null with error set.
std::unique_ptr<NavMesh> NavMesh::build(const NavMeshBuildSettings& s, const NavMeshBuildInput& input,
                                        const NavMeshAreas& areas, std::string& error) {
    auto nav = std::unique_ptr<NavMesh>(new NavMesh());
    nav->m_settings = s;
    nav->m_areas = areas;
    Detail& d = *nav->m_d;
    // Written as a negated conjunction so that a NaN setting fails too, as its comparisons are
    // false. The upper limit of 255 on the tile size comes from the layer header, which keeps
    // widths and cell bounds in single bytes.
    if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 && s.tileSize >= 8 &&
          s.tileSize <= 255)) {
        error = "bad bake settings";
        return nullptr;
    }
    // Bounds of everything that was given.
    bool any = false;
    // The bounds start inside out, so the first vertex replaces both ends.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const NavMeshTriangles& m : input.meshes) {
        if (m.indices.size() % 3 != 0 || m.area < 0 || m.area >= NavMeshAreas::kCount) {
            error = "a mesh has a broken triangle list or an unknown area";
            return nullptr;
        }
        for (std::uint32_t i : m.indices)
            if (i >= m.vertices.size()) {
                error = "a triangle index lies past the vertices";
                return nullptr;
            }
        for (const glm::vec3& v : m.vertices) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                error = "a vertex is not a finite number";
                return nullptr;
            }
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
            any = true;
        }
    }
    // Vertices decide this, not triangles: meshes whose vertex lists are all empty leave the
    // bounds infinite and must stop here.
    if (!any) {
        error = "no geometry to bake";
        return nullptr;
    }
    // Unlike a mesh, a volume may also carry kNotWalkable, which cuts ground out of the bake.
    for (const NavMeshAreaVolume& v : input.volumes)
        if (v.area < NavMeshAreaVolume::kNotWalkable || v.area >= NavMeshAreas::kCount) {
            error = "an area volume has an unknown area";
            return nullptr;
        }
    // Leaves headroom for an agent standing on the highest surface. It also keeps a perfectly flat
    // floor from giving a box of zero height.
    hi.y += s.agentHeight;
    // Copies three floats starting at x, which relies on glm::vec3 being tightly packed.
    std::memcpy(d.bmin, &lo.x, sizeof d.bmin);
    std::memcpy(d.bmax, &hi.x, sizeof d.bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(d.bmin, d.bmax, s.cellSize, &gw, &gh);
    // Rounds up so that a partly filled last tile is still baked: 130 cells with a tile size of 64
    // give (130 + 63) / 64 = 3 tiles.
    d.tilesX = (gw + s.tileSize - 1) / s.tileSize;
    d.tilesZ = (gh + s.tileSize - 1) / s.tileSize;
    // 4096 tiles of 4 layers make 16384 slots, exactly 2 to the 14th, which is the cap on tileBits
    // below. Raising either number means revisiting the other.
    if (d.tilesX * d.tilesZ > 4096) {
        error = "island too large for the cell size";
        return nullptr;
    }

    dtTileCacheParams tc{};
    dtVcopy(tc.orig, d.bmin);
    tc.cs = s.cellSize;
    tc.ch = s.cellHeight;
    tc.width = s.tileSize;
    tc.height = s.tileSize;
    tc.walkableHeight = s.agentHeight;
    tc.walkableRadius = s.agentRadius;
    tc.walkableClimb = s.agentMaxClimb;
    tc.maxSimplificationError = 1.3f;
    tc.maxTiles = d.tilesX * d.tilesZ * kLayersPerTile;
    // Keeps at least one obstacle slot even when the settings ask for none.
    tc.maxObstacles = std::max(1, s.maxObstacles);
    if (dtStatusFailed(d.cache->init(&tc, &d.alloc, &d.codec, &d.process))) {
        error = "tile cache init failed";
        return nullptr;
    }
    // Tile and polygon indices share 22 bits, so more tiles leave fewer polygons for each. A 10 by
    // 10 grid needs 400 slots, rounded up to 512: 9 bits for tiles and 13 for polygons, or 8192
    // per tile. At the 14-bit cap a tile may hold 256 polygons.
    unsigned tileBits = std::min(ilog2(nextPow2(unsigned(d.tilesX * d.tilesZ * kLayersPerTile))), 14u);
    dtNavMeshParams mp{};
    dtVcopy(mp.orig, d.bmin);
    mp.tileWidth = float(s.tileSize) * s.cellSize;
    mp.tileHeight = float(s.tileSize) * s.cellSize;
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << (22 - tileBits);
    // The mesh must be initialised before the query that searches it. The 2048 limits the search
    // nodes; a search that runs out of them settles for the closest polygon it found.
    if (dtStatusFailed(d.mesh->init(&mp)) || dtStatusFailed(d.query->init(d.mesh.p, 2048))) {
        error = "navigation mesh init failed";
        return nullptr;
    }
    for (int tz = 0; tz < d.tilesZ; ++tz)
        for (int tx = 0; tx < d.tilesX; ++tx)
            if (!nav->buildTile(tx, tz, input, error)) return nullptr;
    return nav;
}

// Takes one tile from triangles to polygons: rasterise into solid spans, filter them, open them
// into a compact field, shrink it by the agent's radius, paint the volumes, split it into layers
// and store those. Because the layers stay in the cache, a later obstacle change can rebuild the
// tile without the source meshes.
bool NavMesh::buildTile(int tx, int tz, const NavMeshBuildInput& input, std::string& error) {
    Detail& d = *m_d;
    const NavMeshBuildSettings& s = m_settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding goes against the agent, so the mesh does not promise room it lacks. With cells
    // 0.3 high, a height of 2.0 becomes 7 cells and a climb of 0.4 becomes 1; with cells 0.2 wide,
    // a radius of 0.5 becomes 3.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The tile is rasterised with a margin so that erosion and the filters see the neighbouring
    // geometry; without it the mesh would shrink back at each tile seam. A radius of 3 cells gives
    // a border of 6, so a 64-cell tile is built 76 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    float tileWorld = float(s.tileSize) * s.cellSize;
    // Tile 1 with 64 cells of 0.5 and a border of 6 spans 32 to 64 from the origin, widened by 3
    // to 29 and 67. The vertical range stays that of the whole bake, as tiles divide only the
    // ground plane.
    cfg.bmin[0] = d.bmin[0] + float(tx) * tileWorld - float(cfg.borderSize) * s.cellSize;
    cfg.bmin[1] = d.bmin[1];
    cfg.bmin[2] = d.bmin[2] + float(tz) * tileWorld - float(cfg.borderSize) * s.cellSize;
    cfg.bmax[0] = d.bmin[0] + float(tx + 1) * tileWorld + float(cfg.borderSize) * s.cellSize;
    cfg.bmax[1] = d.bmax[1];
    cfg.bmax[2] = d.bmin[2] + float(tz + 1) * tileWorld + float(cfg.borderSize) * s.cellSize;

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&d.ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "heightfield allocation failed";
        return false;
    }
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    for (const NavMeshTriangles& m : input.meshes) {
        // Only the triangles whose ground-plane bounds reach this tile: a large mesh is
        // rasterised once per tile it touches, not once per tile of the whole mesh.
        tris.clear();
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::vec3& a = m.vertices[m.indices[i]];
            const glm::vec3& b = m.vertices[m.indices[i + 1]];
            const glm::vec3& c = m.vertices[m.indices[i + 2]];
            if (std::max({a.x, b.x, c.x}) < cfg.bmin[0] || std::min({a.x, b.x, c.x}) > cfg.bmax[0] ||
                std::max({a.z, b.z, c.z}) < cfg.bmin[2] || std::min({a.z, b.z, c.z}) > cfg.bmax[2])
                continue;
            tris.push_back(int(m.indices[i]));
            tris.push_back(int(m.indices[i + 1]));
            tris.push_back(int(m.indices[i + 2]));
        }
        const int nt = int(tris.size() / 3);
        if (nt == 0) continue;
        // Reset for each mesh, because rcMarkWalkableTriangles writes only the triangles that are
        // flat enough and leaves the others as they were.
        triAreas.assign(std::size_t(nt), 0);
        // Read as a flat float array. At least one triangle was kept and its indices were checked
        // in build, so vertex 0 exists.
        const float* verts = &m.vertices[0].x;
        rcMarkWalkableTriangles(&d.ctx, cfg.walkableSlopeAngle, verts, int(m.vertices.size()), tris.data(),
                                nt, triAreas.data());
        // Slopes that are too steep keep the null area but are still rasterised, so they block the
        // space they occupy.
        for (unsigned char& a : triAreas)
            if (a != RC_NULL_AREA) a = (unsigned char)(m.area + kRecastAreaOffset);
        if (!rcRasterizeTriangles(&d.ctx, verts, int(m.vertices.size()), tris.data(), triAreas.data(), nt,
                                  *solid, cfg.walkableClimb)) {
            error = "rasterising failed";
            return false;
        }
    }
    // This filter can make spans walkable again, such as a kerb within climbing height, while the
    // next two only take walkability away. Run last, it could bring back spans they had rejected.
    rcFilterLowHangingWalkableObstacles(&d.ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&d.ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&d.ctx, cfg.walkableHeight, *solid);
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Eroding by the radius keeps the agent's centre clear of walls and drops, so later queries
    // can treat the agent as a point.
    if (!rcBuildCompactHeightfield(&d.ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&d.ctx, cfg.walkableRadius, *chf)) {
        error = "compact heightfield failed";
        return false;
    }
    // Painted after erosion, so a volume's edge is not widened by the agent's radius. Cells
    // already unwalkable stay so, which means a volume can relabel or remove ground but not create
    // it; where volumes overlap, the later one wins unless the ground is already gone.
    for (const NavMeshAreaVolume& v : input.volumes)
        rcMarkBoxArea(&d.ctx, &v.min.x, &v.max.x,
                      v.area == NavMeshAreaVolume::kNotWalkable ? RC_NULL_AREA
                                                                : (unsigned char)(v.area + kRecastAreaOffset),
                      *chf);
    Owned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    // A layer holds one height per cell, so floors above each other, such as a bridge and the road
    // below, must be separated. The border cells are dropped here.
    if (!rcBuildHeightfieldLayers(&d.ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) {
        error = "layer build failed";
        return false;
    }
    for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& l = layers->layers[i];
        dtTileCacheLayerHeader h{};
        h.magic = DT_TILECACHE_MAGIC;
        h.version = DT_TILECACHE_VERSION;
        h.tx = tx;
        // The tile cache calls the second ground axis y, so our z index goes into ty, and miny and
        // maxy below run along z as well.
        h.ty = tz;
        h.tlayer = i;
        dtVcopy(h.bmin, l.bmin);
        dtVcopy(h.bmax, l.bmax);
        h.width = (unsigned char)l.width;
        h.height = (unsigned char)l.height;
        h.minx = (unsigned char)l.minx;
        h.maxx = (unsigned char)l.maxx;
        h.miny = (unsigned char)l.miny;
        h.maxy = (unsigned char)l.maxy;
        h.hmin = (unsigned short)l.hmin;
        h.hmax = (unsigned short)l.hmax;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&d.codec, &h, l.heights, l.areas, l.cons, &data, &size))) {
            error = "tile layer build failed";
            return false;
        }
        // On success the cache owns the buffer and frees it because of the flag. On failure it is
        // still ours and has to be freed here.
        if (dtStatusFailed(d.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            error = "tile cache is full";
            return false;
        }
    }
    // Makes polygons from the layers just stored. A tile with no layers adds none and still counts
    // as success.
    if (dtStatusFailed(d.cache->buildNavMeshTilesAt(tx, tz, d.mesh.p))) {
        error = "tile polygon build failed";
        return false;
    }
    return true;
}

std::size_t NavMesh::polygonCount() const {
    std::size_t n = 0;
    const dtNavMesh& mesh = *m_d->mesh;
    // Walks every tile slot, including unused ones, whose header is null.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header) n += std::size_t(t->header->polyCount);
    return n;
}

// Sets up the one shared filter and returns a reference to it, so the next call overwrites the
// result. The mask bits line up with the flags written by AreaFlags, one bit per area.
const dtQueryFilter& NavMesh::filter(std::uint32_t mask) const {
    dtQueryFilter& f = m_d->filter;
    f.setIncludeFlags((unsigned short)(mask & NavMeshAreas::kAllAreas));
    f.setExcludeFlags(0);
    for (int a = 0; a < NavMeshAreas::kCount; ++a)
        f.setAreaCost(a, m_areas.cost(a));
    return f;
}

// Returns 0 when the search fails or the box holds no matching polygon; nearest is left untouched
// in both cases.
NavPolyRef NavMesh::findNearest(const glm::vec3& position, const glm::vec3& halfExtents,
                                std::uint32_t areaMask, glm::vec3& nearest) const {
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(m_d->query->findNearestPoly(&position.x, &halfExtents.x, &filter(areaMask), &ref, pt)))
        return 0;
    if (ref) nearest = {pt[0], pt[1], pt[2]};
    return ref;
}

bool NavMesh::samplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                             NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!(maxDistance > 0) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return false;
    glm::vec3 nearest;
    // Detour searches a box; the answer must also lie within the sphere.
    NavPolyRef ref = findNearest(position, glm::vec3(maxDistance), areaMask, nearest);
    if (!ref) return false;
    float dist = glm::distance(position, nearest);
    // The corners of the box reach past the sphere: with a maxDistance of 2, a point offset by 1.5
    // along both x and z is inside the box but about 2.12 away, so it is refused.
    if (dist > maxDistance) return false;
    hit = {nearest, dist, areaOf(ref), true};
    return true;
}

bool NavMesh::calculatePath(const glm::vec3& start, const glm::vec3& end, std::uint32_t areaMask,
                            NavMeshPath& path) const {
    path.clear();
    path.areaMask = areaMask;
    Detail& d = *m_d;
    // The findNearest calls below rewrite this same filter, but with the same mask, so it still
    // holds the right values when findPath uses it.
    const dtQueryFilter& f = filter(areaMask);
    glm::vec3 reach(m_settings.agentRadius * 4 + 1, m_settings.agentHeight * 2,
                    m_settings.agentRadius * 4 + 1);
    glm::vec3 a, b;
    NavPolyRef startRef = findNearest(start, reach, areaMask, a);
    NavPolyRef endRef = findNearest(end, reach, areaMask, b);
    if (!startRef || !endRef) return false;
    int count = 0;
    if (dtStatusFailed(
            d.query->findPath(startRef, endRef, &a.x, &b.x, &f, d.polys.data(), &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    glm::vec3 goal = b;
    // When the end cannot be reached, findPath returns the corridor to the polygon nearest to it.
    // The goal then has to be pulled onto that last polygon, or the straight path would aim
    // outside the corridor.
    bool complete = d.polys[std::size_t(count - 1)] == endRef;
    if (!complete) {
        float closest[3];
        d.query->closestPointOnPoly(d.polys[std::size_t(count - 1)], &b.x, closest, nullptr);
        goal = {closest[0], closest[1], closest[2]};
    }
    int ncorners = 0;
    // Pulls the corridor tight into corners, start and end included, written as consecutive x, y,
    // z triples.
    if (dtStatusFailed(d.query->findStraightPath(&a.x, &goal.x, d.polys.data(), count, d.corners.data(),
                                                 nullptr, nullptr, &ncorners, kMaxCorners)))
        return false;
    for (int i = 0; i < ncorners; ++i)
        path.corners.push_back({d.corners[std::size_t(i) * 3], d.corners[std::size_t(i) * 3 + 1],
                                d.corners[std::size_t(i) * 3 + 2]});
    path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

// Slides along the mesh boundary instead of crossing it. If the query fails, for instance on a
// stale reference, the caller gets its own position and polygon back.
NavPolyRef NavMesh::moveAlongSurface(NavPolyRef from, const glm::vec3& position, const glm::vec3& target,
                                     std::uint32_t areaMask, glm::vec3& result) const {
    Detail& d = *m_d;
    float out[3];
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(d.query->moveAlongSurface(from, &position.x, &target.x, &filter(areaMask), out,
                                                 visited, &nvisited, 16)) ||
        nvisited == 0) {
        result = position;
        return from;
    }
    dtPolyRef ref = visited[nvisited - 1];
    float h = out[1];
    // The slide does not follow the detailed surface height, so y is looked up on the final
    // polygon; if that fails, the slide's own height stays.
    if (dtStatusSucceed(d.query->getPolyHeight(ref, out, &h))) out[1] = h;
    result = {out[0], out[1], out[2]};
    return ref;
}

bool NavMesh::isValid(NavPolyRef ref) const {
    return ref && m_d->mesh->isValidPolyRef(ref);
}

// The number is already ours, since AreaFlags translated it when the polygons were made. A stale
// or zero reference gives -1.
int NavMesh::areaOf(NavPolyRef ref) const {
    unsigned char area = 0;
    if (dtStatusFailed(m_d->mesh->getPolyArea(ref, &area))) return -1;
    return area;
}

NavObstacleRef NavMesh::addBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents,
                                       float yawRadians) {
    dtObstacleRef ref = 0;
    glm::vec3 half = glm::abs(halfExtents);
    dtStatus st = m_d->cache->addBoxObstacle(&center.x, &half.x, yawRadians, &ref);
    // Each accepted request sets m_dirty, so a full queue means update() has work and will drain
    // it. The version can therefore rise inside this call. A full obstacle table is a different
    // failure and returns 0.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        // The request queue is full: carve what is queued, then ask again.
        update();
        st = m_d->cache->addBoxObstacle(&center.x, &half.x, yawRadians, &ref);
    }
    if (dtStatusFailed(st)) return 0;
    m_dirty = true;
    return ref;
}

void NavMesh::removeObstacle(NavObstacleRef ref) {
    // Zero is what a failed add returns, so callers may pass it back without testing it.
    if (!ref) return;
    dtStatus st = m_d->cache->removeObstacle(ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        update();
        st = m_d->cache->removeObstacle(ref);
    }
    if (dtStatusSucceed(st)) m_dirty = true;
}

bool NavMesh::update() {
    if (!m_dirty) return false;
    // Each call rebuilds a bounded number of tiles; run until everything queued is carved.
    bool upToDate = false;
    for (int i = 0; i < 1024 && !upToDate; ++i)
        if (dtStatusFailed(m_d->cache->update(0, m_d->mesh.p, &upToDate))) break;
    m_dirty = false;
    // Raised once per call, however many obstacles were carved; agents compare it with the value
    // they stored to decide whether to plan again.
    ++m_version;
    return true;
}

} // namespace engine
