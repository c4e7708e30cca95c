/*
 * Bakes world-space triangles into a tiled Detour mesh. Build checks the settings and the extent,
 * lays a grid of square tiles over the XZ plane, divides the polygon reference bits between tiles
 * and polygons, and sorts the triangles into the tiles they may touch. One TileBuilder then takes
 * each list through Recast's stages, from voxels to regions, contours and polygons, and adds the
 * outcome to the mesh. Its constructor prepares what the tiles share: sizes in cells, an area id
 * per triangle and a lowered copy of the vertices. A tile that fails or has nothing walkable
 * counts as zero polygons and the others still build.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Log.h"

// Gives every triangle three vertices of its own, so the indices are always base to base + 2 and
// nothing is shared between neighbours. The areas list doubles as the triangle count, so it grows
// last.
void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    const int base = static_cast<int>(vertices.size() / 3);
    // The first triangle starts the bounds at its own corner; growing a default Bounds instead
    // could pull in a point that no triangle has.
    if (areas.empty()) bounds = Bounds(a, Vector3::zero());
    for (const Vector3& v : {a, b, c}) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        bounds.Encapsulate(v);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

namespace {
// Recast's id for solid that must never become walkable; it is turned into "no area"
// once low steps have been filtered, so it wins every merge with ground under it.
constexpr unsigned char kBlockerId = RC_WALKABLE_AREA;

// Passes Recast's warnings and errors to the game log and drops its progress messages.
class RecastLog : public rcContext {
  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        Debug::LogWarning("NavMesh build: " + std::string(msg, static_cast<size_t>(len)));
    }
};

// The free function is a template argument, so the deleter holds no state and each early return in
// BuildTile releases whatever the stages have allocated so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;
using HeightfieldPtr = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactPtr = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContoursPtr = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMeshPtr = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using DetailPtr = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

bool Within(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}  // false for NaN

// Must pass before a TileBuilder is made, since its constructor divides by both cell sizes and
// casts the results to int. At the extremes, a region area of 1e6 over cells of 0.05 gives 4e8
// cells, which still fits.
bool SettingsAreSane(const NavMeshBuildSettings& s) {
    return Within(s.cellSize, 0.05f, 5) && Within(s.cellHeight, 0.01f, 5) && Within(s.agentRadius, 0, 50) &&
           Within(s.agentHeight, 0.1f, 50) && Within(s.agentClimb, 0, 50) && Within(s.agentSlope, 0, 89.9f) &&
           s.tileSize >= 16 && s.tileSize <= 1024 && Within(s.minRegionArea, 0, 1e6f);
}

// Smallest number of bits that can number v items: 1 gives 0, 5 gives 3, 8 gives 3.
int Log2OfNextPow2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

class TileBuilder {
  public:
    // Keeps references to the geometry and the settings, so both must outlive the builder.
    TileBuilder(const NavMeshGeometry& g, const NavMeshBuildSettings& s) : geo_(g), set_(s) {
        // Room below the lowest surface and above the highest for the agent to stand.
        lo_ = g.bounds.min() - Vector3(0, s.cellHeight, 0);
        hi_ = g.bounds.max() + Vector3(0, s.agentHeight, 0);
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentSlope;
        // Sizes in cells, rounded to the safe side; the slack keeps 0.4 / 0.1 from reading as 3.99.
        cfg_.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - 1e-3f)));
        // Climb rounds down so the agent never steps higher than asked, while height and radius
        // round up. With cells of 0.15, a radius of 0.4 is 2.67 cells and becomes 3.
        cfg_.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight + 1e-3f));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
        cfg_.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
        cfg_.maxSimplificationError = 1.3f;
        // Recast counts regions in cells, so the area is divided by that of one cell: 2 square
        // metres with 0.5 m cells is 8 cells.
        cfg_.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
        cfg_.mergeRegionArea = 20 * 20;
        cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg_.tileSize = s.tileSize;
        // Each tile is voxelised with a margin of its neighbours' ground, so that erosion and
        // regions near its edge see what lies beyond. With a radius of 3 cells the border is 6,
        // and a tile of 64 cells is built as 76.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.height = s.tileSize + cfg_.borderSize * 2;
        cfg_.detailSampleDist = s.cellSize * 6;
        cfg_.detailSampleMaxError = s.cellHeight * 0.5f;

        ClassifyTriangles();
        // Recast puts a surface at the next cell boundary above it; rasterising the triangles
        // half a cell lower makes that the nearest boundary, so the mesh lies within half a
        // cell of the ground instead of up to a cell above it.
        lowered_ = g.vertices;
        // Index 1 in steps of 3 touches just the y values. The half cell stays inside the volume
        // because lo_ lies a whole cell below the lowest vertex.
        for (size_t i = 1; i < lowered_.size(); i += 3) lowered_[i] -= s.cellHeight * 0.5f;
    }

    const rcConfig& config() const { return cfg_; }
    Vector3 lo() const { return lo_; }
    Vector3 hi() const { return hi_; }
    float tileWorldSize() const { return cfg_.tileSize * cfg_.cs; }
    float borderWorldSize() const { return cfg_.borderSize * cfg_.cs; }

    // Builds tile (tx, ty) of the triangles listed, adds it to mesh; returns its polygon count.
    int BuildTile(int tx, int ty, const std::vector<int>& tris, dtNavMesh& mesh, int maxPolysPerTile) {
        // Returns 0 both for a tile that failed, which is logged, and for one with nothing
        // walkable, which is not.
        const Vector3 lo = lo_, hi = hi_;
        rcConfig cfg = cfg_;
        const float tcs = tileWorldSize();
        // The square of the tile plus the border on each side. With 0.5 m cells, 64-cell tiles and
        // a border of 6, tile 1 runs from 29 to 67 m past lo.x: 38 m, the 76 cells of cfg.width.
        cfg.bmin[0] = lo.x + tx * tcs - borderWorldSize();
        cfg.bmin[1] = lo.y;
        cfg.bmin[2] = lo.z + ty * tcs - borderWorldSize();
        cfg.bmax[0] = lo.x + (tx + 1) * tcs + borderWorldSize();
        cfg.bmax[1] = hi.y;
        cfg.bmax[2] = lo.z + (ty + 1) * tcs + borderWorldSize();

        HeightfieldPtr hf(rcAllocHeightfield());
        if (!hf ||
            !rcCreateHeightfield(&ctx_, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return Fail(tx, ty, "heightfield");
        // The scratch lists are members so their memory is reused from tile to tile; they must be
        // emptied first or the previous tile's triangles would be built again.
        tileTris_.clear();
        tileAreas_.clear();
        for (int t : tris) {
            tileTris_.insert(tileTris_.end(), geo_.triangles.begin() + t * 3,
                             geo_.triangles.begin() + t * 3 + 3);
            tileAreas_.push_back(recastAreas_[static_cast<size_t>(t)]);
        }
        // Triangle indices refer to the whole vertex array, so all of it is passed for every tile
        // and nothing is renumbered.
        const int nv = static_cast<int>(lowered_.size() / 3);
        if (!rcRasterizeTriangles(&ctx_, lowered_.data(), nv, tileTris_.data(), tileAreas_.data(),
                                  static_cast<int>(tileAreas_.size()), *hf, cfg.walkableClimb))
            return Fail(tx, ty, "rasterisation");

        // No ledge filter: erosion already keeps the agent radius away from drops, and both
        // together would eat narrow walkways.
        rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *hf);
        // Must come after the low obstacle filter. That filter makes an unwalkable span walkable
        // when it is a low step above walkable ground, so a low blocker already marked as "no
        // area" would become floor.
        ClearBlockers(*hf);
        // Drops floor with too little headroom, before the compact field is built from the spans
        // that are still walkable.
        rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *hf);

        CompactPtr chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
            return Fail(tx, ty, "compact heightfield");
        // The compact field replaces the voxels, so their memory is released before the later
        // stages allocate theirs.
        hf.reset();
        if (chf->spanCount == 0) return 0;
        // Pulls the walkable area in by the agent's radius, so the agent's centre may go right up
        // to the mesh edge without its body entering a wall.
        if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf))
            return Fail(tx, ty, "erosion");
        // The region builder floods outwards using the distance field, so the field has to exist
        // first.
        if (!rcBuildDistanceField(&ctx_, *chf) ||
            !rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail(tx, ty, "regions");

        ContoursPtr cset(rcAllocContourSet());
        if (!cset || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
            return Fail(tx, ty, "contours");
        if (cset->nconts == 0) return 0;
        PolyMeshPtr pmesh(rcAllocPolyMesh());
        if (!pmesh || !rcBuildPolyMesh(&ctx_, *cset, cfg.maxVertsPerPoly, *pmesh))
            return Fail(tx, ty, "polygons");
        DetailPtr dmesh(rcAllocPolyMeshDetail());
        if (!dmesh || !rcBuildPolyMeshDetail(&ctx_, *pmesh, *chf, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *dmesh))
            return Fail(tx, ty, "detail mesh");
        if (pmesh->npolys == 0) return 0;
        // Recast lifts every detail vertex by one cell height (its own source asks whether that
        // is needed); without the lift the surface meets the polygon corners it shares edges with.
        for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
        // Detour indexes a tile's vertices with 16 bits, and a polygon index must fit the bits
        // Build left for it in a reference.
        if (pmesh->nverts >= 0xffff || pmesh->npolys > maxPolysPerTile)
            return Fail(tx, ty, "too many polygons");

        std::vector<unsigned short> flags(static_cast<size_t>(pmesh->npolys));
        for (int i = 0; i < pmesh->npolys; ++i) {
            // Undoes the + 1 from ClassifyTriangles, which keeps area 0 apart from Recast's null
            // area: area 0 is stored as 1 and comes back as 0 here.
            const int area = pmesh->areas[i] - 1;
            flags[static_cast<size_t>(i)] =
                (area >= 0 && area < NavMesh::AreaCount) ? PolyFlagsOfArea(area) : 0;
        }

        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = flags.data();
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // These three are in world units, unlike the cell counts in cfg.
        params.walkableHeight = set_.agentHeight;
        params.walkableRadius = set_.agentRadius;
        params.walkableClimb = set_.agentClimb;
        params.tileX = tx;
        params.tileY = ty;
        params.tileLayer = 0;
        // Recast has already taken the border off the polygon mesh's bounds, so they are the
        // tile's own square, not the enlarged one in cfg.
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;

        unsigned char* data = nullptr;
        int dataSize = 0;
        if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(tx, ty, "tile data");
        // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added. When adding fails,
        // ownership stays here and the data must be freed.
        if (dtStatusFailed(mesh.addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return Fail(tx, ty, "adding the tile");
        }
        return pmesh->npolys;
    }

  private:
    // Recast area ids per triangle: walkable areas only where the slope allows (either
    // face up: content winds its triangles both ways), blockers always solid.
    void ClassifyTriangles() {
        // The upward part of a unit normal at the steepest allowed slope: 45 degrees gives about
        // 0.707, so a 60 degree face at 0.5 is too steep.
        const float minUp = std::cos(set_.agentSlope * Mathf::Deg2Rad);
        recastAreas_.resize(static_cast<size_t>(geo_.triangleCount()));
        for (int t = 0; t < geo_.triangleCount(); ++t) {
            const int area = geo_.areas[static_cast<size_t>(t)];
            // Steep and degenerate triangles keep this id. They are still rasterised, so a steep
            // wall remains an obstacle.
            unsigned char id = RC_NULL_AREA;
            if (area == NavMeshGeometry::Blocker) {
                id = kBlockerId;
            } else {
                const float* v = geo_.vertices.data();
                const int* tri = &geo_.triangles[static_cast<size_t>(t) * 3];
                const Vector3 a = FromDetour(v + tri[0] * 3), b = FromDetour(v + tri[1] * 3),
                              c = FromDetour(v + tri[2] * 3);
                const Vector3 n = Vector3::Cross(b - a, c - a);
                const float len = n.magnitude();
                // The length test comes first so that a triangle without area never causes a
                // division by zero.
                if (len > 1e-9f && std::fabs(n.y) / len >= minUp) id = static_cast<unsigned char>(area + 1);
            }
            recastAreas_[static_cast<size_t>(t)] = id;
        }
    }

    static void ClearBlockers(rcHeightfield& hf) {
        for (int i = 0; i < hf.width * hf.height; ++i)
            for (rcSpan* s = hf.spans[i]; s; s = s->next)
                if (s->area == kBlockerId) s->area = RC_NULL_AREA;
    }

    // Returns 0 so that BuildTile can log and leave in one statement, and Build goes on with the
    // next tile.
    int Fail(int tx, int ty, const char* step) {
        Debug::LogError("NavMesh build: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                        " failed at " + step + "; it is left out");
        return 0;
    }

    const NavMeshGeometry& geo_;
    const NavMeshBuildSettings& set_;
    Vector3 lo_, hi_;
    rcConfig cfg_{};
    RecastLog ctx_;
    std::vector<float> lowered_;
    // One id per triangle of the whole geometry; BuildTile picks out those of its own triangles.
    std::vector<unsigned char> recastAreas_;
    std::vector<int> tileTris_;
    std::vector<unsigned char> tileAreas_;
};
}  // namespace

// The result is reset first and receives the mesh last, so after any false return it is empty.
bool NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                           NavMeshBuildResult& result) {
    result = {};
    if (!SettingsAreSane(settings)) {
        Debug::LogError("NavMesh build: the build settings are out of range; nothing was built");
        return false;
    }
    if (geometry.triangleCount() == 0) {
        Debug::LogWarning("NavMesh build: no geometry to build from");
        return false;
    }
    TileBuilder builder(geometry, settings);
    const rcConfig& cfg = builder.config();
    const Vector3 lo = builder.lo(), hi = builder.hi();
    // Recast stores span heights in a few bits, so the whole height, headroom included, must fit
    // that many cells.
    if ((hi.y - lo.y) / cfg.ch >= RC_SPAN_MAX_HEIGHT) {
        Debug::LogError("NavMesh build: the geometry is too tall for the cell height; nothing was built");
        return false;
    }
    const float tcs = builder.tileWorldSize();
    // Rounds up so a partly covered strip gets a tile: 100 m in 32 m tiles needs 4. The minimum of
    // 1 covers geometry with no width.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tcs)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tcs)));
    // Polygon references hold 22 bits for tile and polygon together.
    const int tileBits = Log2OfNextPow2(tilesX * tilesZ);
    // More tiles leave fewer polygons for each. 10 x 13 tiles need 8 bits, leaving 14, or 16384
    // polygons per tile; past 14 tile bits a tile could not hold even 256 and the build is
    // refused.
    const int polyBits = 22 - tileBits;
    if (polyBits < 8) {
        Debug::LogError("NavMesh build: the world is too large (" + std::to_string(tilesX) + " x " +
                        std::to_string(tilesZ) + " tiles); nothing was built");
        return false;
    }

    DetourMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    // The origin and tile size must match those BuildTile uses, or Detour would look for tiles in
    // the wrong place.
    ToDetour(lo, params.orig);
    params.tileWidth = tcs;
    params.tileHeight = tcs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Debug::LogError("NavMesh build: Detour refused the mesh parameters; nothing was built");
        return false;
    }

    // Each triangle goes to every tile whose bordered square it may touch.
    std::vector<std::vector<int>> perTile(static_cast<size_t>(tilesX * tilesZ));
    const float border = builder.borderWorldSize();
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        float minX = Mathf::Infinity, maxX = -Mathf::Infinity, minZ = Mathf::Infinity,
              maxZ = -Mathf::Infinity;
        for (int k = 0; k < 3; ++k) {
            const float* v =
                &geometry
                     .vertices[static_cast<size_t>(geometry.triangles[static_cast<size_t>(t * 3 + k)]) * 3];
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]);
            maxZ = std::max(maxZ, v[2]);
        }
        // Widening by the border puts a triangle near an edge in both tiles. With 32 m tiles and a
        // 3 m border, one from 30 to 31 m gives floor(27/32) = 0 and floor(34/32) = 1.
        const int x0 = std::max(0, static_cast<int>(std::floor((minX - lo.x - border) / tcs)));
        const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((maxX - lo.x + border) / tcs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((minZ - lo.z - border) / tcs)));
        const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((maxZ - lo.z + border) / tcs)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) perTile[static_cast<size_t>(z * tilesX + x)].push_back(t);
    }

    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const auto& tris = perTile[static_cast<size_t>(z * tilesX + x)];
            if (tris.empty()) continue;
            const int polys = builder.BuildTile(x, z, tris, *mesh, params.maxPolys);
            if (polys > 0) {
                result.polygons += polys;
                result.tiles++;
            }
        }
    if (result.polygons == 0) {
        Debug::LogWarning("NavMesh build: the sources hold no walkable surface");
        return false;
    }
    result.mesh = std::move(mesh);
    return true;
}
