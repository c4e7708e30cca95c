#include "content/City.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/CityGeometry.h"
#include "content/CityLanes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kKerb = 0.15f;       // sidewalk top above the road
constexpr float kSlabBottom = -0.5f;
constexpr float kZebra = 3.0f;      // width of a zebra crossing
constexpr int kChunkBlocks = 4;

const Color32 kRoad(58, 60, 64);
const Color32 kSidewalk(168, 166, 160);
const Color32 kKerbStone(196, 194, 188);
const Color32 kLine(236, 236, 228);
const Color32 kYellowLine(236, 196, 60);
const Color32 kGrass(78, 150, 70);
const Color32 kPaving(200, 182, 150);
const Color32 kDirt(124, 112, 90);
const Color32 kPole(70, 72, 78);
const Color32 kTrunk(96, 70, 48);
const Color32 kLeaves(58, 124, 58);
const Color32 kGlass(86, 116, 140);
const Color32 kRoof(84, 84, 90);
const Color32 kRamp(190, 120, 50);
const Color32 kLampGlow(255, 224, 160);
const Color32 kFence(120, 128, 110);
const Color32 kPondFloor(60, 80, 70);
const Color32 kBarrierRed(196, 44, 36);
const Color32 kBarrierWhite(232, 232, 226);
const Color32 kFacades[] = {{214, 196, 170}, {190, 120, 96}, {150, 160, 172}, {226, 218, 200},
                            {170, 140, 110}, {120, 140, 150}, {200, 170, 120}, {160, 110, 100}};

enum class Block { Buildings, Park, Plaza, StuntYard, TankYard };

struct Rect {
    float x0, z0, x1, z1;
    float cx() const { return (x0 + x1) * 0.5f; }
    float cz() const { return (z0 + z1) * 0.5f; }
    float w() const { return x1 - x0; }
    float d() const { return z1 - z0; }
    Rect Shrunk(float m) const { return {x0 + m, z0 + m, x1 - m, z1 - m}; }
};

// Lays the city out block by block into batches, colliders and navigation sources.
class CityBuilder {
public:
    explicit CityBuilder(const CityOptions& o) : opt_(o), rng_(o.seed) {
        opt_.blocksPerSide = std::clamp(opt_.blocksPerSide + (opt_.blocksPerSide & 1), 4, 12);
        if (opt_.blocksPerSide != o.blocksPerSide)
            Debug::LogWarning("City: blocksPerSide " + std::to_string(o.blocksPerSide) + " changed to " +
                              std::to_string(opt_.blocksPerSide) + " (even, 4 to 12)");
        opt_.blockSize = std::max(opt_.blockSize, 30.0f);
        opt_.roadWidth = std::clamp(opt_.roadWidth, 8.0f, 20.0f);
        opt_.sidewalkWidth = std::clamp(opt_.sidewalkWidth, 2.0f, 6.0f);
        pitch_ = opt_.blockSize + opt_.roadWidth;
        half_ = pitch_ * static_cast<float>(opt_.blocksPerSide / 2);
        city_.halfExtent = half_ + opt_.roadWidth * 0.5f + opt_.border;
    }

    City Build() {
        city_.root = GameObject::Create("City");
        statics_ = Holder("CityStatics");
        opaque_ = Material::Create(Color::white());
        opaque_->name = "CityOpaque";
        opaque_->specular = 0.1f;
        water_ = Material::Create(Color(0.2f, 0.45f, 0.7f, 0.7f));
        water_->name = "CityWater";
        water_->transparent = true;
        water_->specular = 0.8f;

        Roads();
        Border();
        EdgeBarrier();
        const int n = opt_.blocksPerSide;
        for (int bz = 0; bz < n; ++bz)
            for (int bx = 0; bx < n; ++bx) BuildBlock(bx, bz);
        Points();
        city_.lanes = BuildLanePaths({opt_.blocksPerSide, RoadLine(0), pitch_, opt_.roadWidth}, city_.root->transform());
        Flush();
        if (opt_.buildNavMesh) city_.navMeshBuilt = NavMesh::Build(opt_.navSettings);
        return city_;
    }

private:
    // ---- layout ------------------------------------------------------------------------

    float RoadLine(int k) const { return -half_ + pitch_ * static_cast<float>(k); }
    Rect BlockRect(int bx, int bz) const {
        const float r = opt_.roadWidth * 0.5f;
        return {RoadLine(bx) + r, RoadLine(bz) + r, RoadLine(bx + 1) - r, RoadLine(bz + 1) - r};
    }
    // The specials sit round the central crossing so every level is a short drive away.
    Block KindOf(int bx, int bz) const {
        const int m = opt_.blocksPerSide / 2;
        if (bx == m && bz == m) return Block::Plaza;
        if (bx == m - 1 && bz == m) return Block::Park;
        if (bx == m && bz == m - 1) return Block::StuntYard;
        if (bx == 0 && bz == 0) return Block::TankYard;
        return Block::Buildings;
    }
    // Blocks merge in squares of kChunkBlocks a side: few draws, and still coarse culling in a
    // bigger city. A city of one square is one mesh with its roads.
    int Chunk(int bx, int bz) const {
        const int across = (opt_.blocksPerSide + kChunkBlocks - 1) / kChunkBlocks;
        return across == 1 ? 0 : 1 + (bz / kChunkBlocks) * across + bx / kChunkBlocks;
    }

    // ---- primitives ------------------------------------------------------------------------

    GameObject* Holder(const std::string& name) { return GameObject::Create(name, city_.root->transform()); }

    int MaterialSlot(const std::shared_ptr<Material>& m) {
        auto it = std::find(materials_.begin(), materials_.end(), m);
        if (it != materials_.end()) return static_cast<int>(it - materials_.begin());
        materials_.push_back(m);
        return static_cast<int>(materials_.size() - 1);
    }

    void Draw(int chunk, const std::shared_ptr<Material>& m, const Mesh* mesh, Vector3 center, Vector3 size,
              Color32 colour, float glow = 0.0f) {
        batches_[{chunk, MaterialSlot(m)}].parts.push_back(
            {mesh, Matrix4x4::TRS(center, Quaternion::identity(), size), colour, glow});
    }
    void Draw(int chunk, const std::shared_ptr<Material>& m, PrimitiveType shape, Vector3 center, Vector3 size,
              Color32 colour) {
        Draw(chunk, m, MeshFactory::Shared(shape).get(), center, size, colour);
    }
    void DrawBox(int chunk, Vector3 center, Vector3 size, Color32 colour) {
        Draw(chunk, opaque_, PrimitiveType::Box, center, size, colour);
    }
    // A static box: drawn, solid and known to navigation.
    void Solid(int chunk, Vector3 center, Vector3 size, Color32 colour, const char* area) {
        DrawBox(chunk, center, size, colour);
        city_.solids.push_back(Bounds(center, size));
        auto* box = statics_->AddComponent<BoxCollider>();
        box->center = center;
        box->size = size;
        if (area) statics_->AddComponent<NavMeshSource>()->SetBox(center, size, area);
    }
    // Ground slab from the common bottom up to `top`.
    void Slab(int chunk, const Rect& r, float top, Color32 colour, const char* area) {
        Solid(chunk, {r.cx(), (top + kSlabBottom) * 0.5f, r.cz()}, {r.w(), top - kSlabBottom, r.d()}, colour, area);
    }
    void Blocker(Vector3 center, Vector3 size) {
        statics_->AddComponent<NavMeshSource>()->SetBox(center, size, "Not Walkable");
    }

    // ---- roads -------------------------------------------------------------------------------

    void Roads() {
        const int n = opt_.blocksPerSide;
        const float w = opt_.roadWidth, hw = w * 0.5f, len = half_ + hw;
        // Roads along z run end to end; roads along x fill the gaps between them, so no two
        // road boxes overlap and no crossing z-fights.
        for (int k = 0; k <= n; ++k) {
            const float x = RoadLine(k);
            Slab(0, {x - hw, -len, x + hw, len}, 0, kRoad, nullptr);
            for (int s = 0; s <= n; ++s) RoadNav({x - hw, RoadLine(s) - hw, x + hw, RoadLine(s) + hw}, "Road");
            for (int s = 0; s < n; ++s) {
                const float a = RoadLine(s) + hw, b = RoadLine(s + 1) - hw;
                Slab(0, {a, x - hw, b, x + hw}, 0, kRoad, nullptr);
                StretchNav(x, a, b, true);
                StretchNav(x, a, b, false);
                Markings(x, a, b, true);
                Markings(x, a, b, false);
            }
        }
    }

    // The navigation of one stretch of road: Road, but Walkable across its two zebra crossings,
    // so people cross there and nowhere else.
    void StretchNav(float line, float a, float b, bool alongX) {
        const float hw = opt_.roadWidth * 0.5f, crossing = kZebra + 1;
        auto strip = [&](float from, float to, const char* area) {
            RoadNav(alongX ? Rect{from, line - hw, to, line + hw} : Rect{line - hw, from, line + hw, to}, area);
        };
        strip(a, a + crossing, "Walkable");
        strip(a + crossing, b - crossing, "Road");
        strip(b - crossing, b, "Walkable");
    }
    void RoadNav(const Rect& r, const char* area) {
        statics_->AddComponent<NavMeshSource>()->SetBox({r.cx(), kSlabBottom * 0.5f, r.cz()},
                                                        {r.w(), -kSlabBottom, r.d()}, area);
    }

    // Centre dashes, edge lines and zebra crossings at both ends of one stretch of road.
    // alongX: the stretch runs along x at z = line; else along z at x = line.
    void Markings(float line, float a, float b, bool alongX) {
        // Paint on the road: flat quads, a sixth of a box's triangles.
        const float hw = opt_.roadWidth * 0.5f, y = 0.024f;
        auto place = [&](float along, float across, float lenAlong, float lenAcross, Color32 c) {
            if (alongX) Draw(0, opaque_, paint_.get(), {along, y, line + across}, {lenAlong, 1, lenAcross}, c);
            else Draw(0, opaque_, paint_.get(), {line + across, y, along}, {lenAcross, 1, lenAlong}, c);
        };
        const float zebra = kZebra, start = a + zebra + 1, end = b - zebra - 1;
        for (float s = start; s + 3 <= end; s += 6) place(s + 1.5f, 0, 3, 0.18f, kYellowLine);
        for (float side : {-1.0f, 1.0f}) place((start + end) * 0.5f, side * (hw - 0.6f), end - start, 0.14f, kLine);
        for (float at : {a + zebra * 0.5f + 0.5f, b - zebra * 0.5f - 0.5f})
            for (float c = -hw + 1; c <= hw - 1; c += 1.2f) place(at, c, zebra, 0.6f, kLine);
    }

    void Border() {
        const float inner = half_ + opt_.roadWidth * 0.5f, outer = city_.halfExtent;
        const Rect sides[] = {{-outer, -outer, outer, -inner}, {-outer, inner, outer, outer},
                              {-outer, -inner, -inner, inner}, {inner, -inner, outer, inner}};
        for (auto& r : sides) Slab(0, r, kKerb, kGrass, "Walkable");
    }

    // A striped crash barrier round the outer edge: cars and the bike stop at the city's end
    // instead of driving off it, and a player sees it coming.
    void EdgeBarrier() {
        const float h = 2.4f, t = 0.8f, stripe = 3;
        const float line = city_.halfExtent - t * 0.5f, len = city_.halfExtent * 2;
        const float y = kKerb + h * 0.5f;
        for (int side = 0; side < 4; ++side) {
            const bool alongX = side < 2;
            const float at = side % 2 == 0 ? -line : line;
            const Vector3 center = alongX ? Vector3(0, y, at) : Vector3(at, y, 0);
            const Vector3 size = alongX ? Vector3(len, h, t) : Vector3(t, h, len);
            auto* box = statics_->AddComponent<BoxCollider>();
            box->center = center;
            box->size = size;
            Blocker(center, size);
            int i = 0;
            for (float a = -city_.halfExtent; a < city_.halfExtent - 1e-3f; a += stripe, ++i) {
                const float mid = a + stripe * 0.5f;
                const Vector3 c = alongX ? Vector3(mid, y, at) : Vector3(at, y, mid);
                const Vector3 piece = alongX ? Vector3(stripe, h, t) : Vector3(t, h, stripe);
                DrawBox(0, c, piece, i % 2 == 0 ? kBarrierRed : kBarrierWhite);
            }
        }
    }

    // ---- blocks -------------------------------------------------------------------------------

    void BuildBlock(int bx, int bz) {
        const Rect r = BlockRect(bx, bz);
        const int chunk = Chunk(bx, bz);
        const Block kind = KindOf(bx, bz);
        const float sw = opt_.sidewalkWidth;
        const Rect inner = r.Shrunk(sw);
        // The sidewalk ring, then the block's own ground inside it.
        const Rect ring[] = {{r.x0, r.z0, r.x1, r.z0 + sw}, {r.x0, r.z1 - sw, r.x1, r.z1},
                             {r.x0, r.z0 + sw, r.x0 + sw, r.z1 - sw}, {r.x1 - sw, r.z0 + sw, r.x1, r.z1 - sw}};
        for (auto& s : ring) Slab(chunk, s, kKerb, kSidewalk, "Walkable");
        Kerbs(chunk, r);
        Lamps(chunk, r);
        switch (kind) {
            case Block::Buildings: Slab(chunk, inner, kKerb, kPaving, "Walkable"); Buildings(chunk, inner); break;
            case Block::Park: Park(chunk, inner); break;
            case Block::Plaza: Plaza(chunk, inner); break;
            case Block::StuntYard: StuntYard(chunk, inner); break;
            case Block::TankYard: TankYard(chunk, inner); break;
        }
    }

    void Kerbs(int chunk, const Rect& r) {
        const float k = 0.3f, y = kKerb * 0.5f + 0.005f, h = kKerb + 0.01f;
        DrawBox(chunk, {r.cx(), y, r.z0 + k * 0.5f}, {r.w(), h, k}, kKerbStone);
        DrawBox(chunk, {r.cx(), y, r.z1 - k * 0.5f}, {r.w(), h, k}, kKerbStone);
        DrawBox(chunk, {r.x0 + k * 0.5f, y, r.cz()}, {k, h, r.d() - 2 * k}, kKerbStone);
        DrawBox(chunk, {r.x1 - k * 0.5f, y, r.cz()}, {k, h, r.d() - 2 * k}, kKerbStone);
    }

    void Lamps(int chunk, const Rect& r) {
        const float inset = 0.8f, spacing = 18;
        auto lamp = [&](float x, float z, Vector3 outward) {
            const float height = 5.5f;
            Solid(chunk, {x, kKerb + height * 0.5f, z}, {0.22f, height, 0.22f}, kPole, nullptr);
            const Vector3 arm = Vector3(x, kKerb + height - 0.1f, z) + outward * 0.7f;
            DrawBox(chunk, arm, {outward.x != 0 ? 1.4f : 0.12f, 0.12f, outward.z != 0 ? 1.4f : 0.12f}, kPole);
            Draw(chunk, opaque_, lampHead_.get(), arm + outward * 0.7f - Vector3(0, 0.15f, 0), {0.45f, 0.3f, 0.45f},
                 kLampGlow, 1.0f);
            city_.lamps.push_back({{x, kKerb, z}, Quaternion::LookRotation(outward)});
        };
        for (float x = r.x0 + 6; x <= r.x1 - 6; x += spacing) {
            lamp(x, r.z0 + inset, Vector3::back());
            lamp(x, r.z1 - inset, Vector3::forward());
        }
        for (float z = r.z0 + 6 + spacing * 0.5f; z <= r.z1 - 6; z += spacing) {
            lamp(r.x0 + inset, z, Vector3::left());
            lamp(r.x1 - inset, z, Vector3::right());
        }
    }

    void Buildings(int chunk, const Rect& inner) {
        const int cols = rng_.Range(1, 4), rows = rng_.Range(1, 4);
        const float gap = 2.5f, lotW = (inner.w() - gap * (cols - 1)) / cols, lotD = (inner.d() - gap * (rows - 1)) / rows;
        // Taller towers towards the middle of the city.
        const float centre = 1 - std::min(1.0f, std::hypot(inner.cx(), inner.cz()) / (half_ * 1.2f));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                if (cols * rows > 2 && rng_.value() < 0.12f) continue;  // a courtyard
                const float mx = rng_.Range(0.0f, 1.5f), mz = rng_.Range(0.0f, 1.5f);
                const float x0 = inner.x0 + i * (lotW + gap) + mx, z0 = inner.z0 + j * (lotD + gap) + mz;
                const float w = lotW - 2 * mx, d = lotD - 2 * mz;
                const float h = rng_.Range(8.0f, 18.0f) + centre * rng_.Range(0.0f, 32.0f);
                const Color32 facade = Tint(kFacades[rng_.Range(0, 8)]);
                Building(chunk, {x0 + w * 0.5f, kKerb, z0 + d * 0.5f}, w, d, h, facade);
            }
    }

    Color32 Tint(Color32 c) {
        const float f = rng_.Range(0.88f, 1.08f);
        auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), 255};
    }

    // A box on the ground with window bands and a roof ledge. base: the middle of its footprint.
    void Building(int chunk, Vector3 base, float w, float d, float h, Color32 facade) {
        const Vector3 c = base + Vector3(0, h * 0.5f, 0), size(w, h, d);
        Solid(chunk, c, size, facade, nullptr);
        Blocker(c, size + Vector3(0, 0.4f, 0));
        city_.buildings.push_back(Bounds(c, size));
        // Window bands, one per storey.
        for (float y = 1.6f; y + 1.1f < h; y += 3.2f)
            DrawBox(chunk, base + Vector3(0, y + 0.55f, 0), {w + 0.08f, 1.1f, d + 0.08f}, kGlass);
        DrawBox(chunk, base + Vector3(0, h + 0.2f, 0), {w + 0.5f, 0.4f, d + 0.5f}, kRoof);
    }

    void Tree(int chunk, float x, float z) {
        const float trunk = rng_.Range(2.0f, 3.0f), crown = rng_.Range(2.8f, 4.2f);
        Solid(chunk, {x, kKerb + trunk * 0.5f, z}, {0.35f, trunk, 0.35f}, kTrunk, "Not Walkable");
        const Vector3 crownAt(x, kKerb + trunk + crown * 0.4f, z);
        Draw(chunk, opaque_, PrimitiveType::Sphere, crownAt, Vector3::one() * crown, Tint(kLeaves));
        city_.canopies.push_back(Bounds(crownAt, Vector3::one() * crown));
    }

    void Park(int chunk, const Rect& inner) {
        // Grass round a pond: four slabs leave a hole that the pond floor closes lower down.
        const float pw = std::min(18.0f, inner.w() * 0.45f), pd = std::min(13.0f, inner.d() * 0.4f);
        const Rect pond{inner.cx() - pw * 0.5f, inner.cz() - pd * 0.5f, inner.cx() + pw * 0.5f, inner.cz() + pd * 0.5f};
        const Rect grass[] = {{inner.x0, inner.z0, inner.x1, pond.z0}, {inner.x0, pond.z1, inner.x1, inner.z1},
                              {inner.x0, pond.z0, pond.x0, pond.z1}, {pond.x1, pond.z0, inner.x1, pond.z1}};
        for (auto& g : grass) Slab(chunk, g, kKerb, kGrass, "Walkable");
        const float floor = -1.3f, surface = -0.05f;
        Solid(chunk, {pond.cx(), floor - 0.25f, pond.cz()}, {pond.w(), 0.5f, pond.d()}, kPondFloor, nullptr);
        Blocker({pond.cx(), (floor + kKerb) * 0.5f, pond.cz()}, {pond.w(), kKerb - floor + 0.4f, pond.d()});
        Draw(chunk, water_, PrimitiveType::Box, {pond.cx(), surface - 0.01f, pond.cz()}, {pond.w(), 0.02f, pond.d()},
             Color32(255, 255, 255));
        auto* water = GameObject::Create("Pond", city_.root->transform());
        water->tag = "Water";
        water->transform()->SetPosition({pond.cx(), (floor + surface) * 0.5f, pond.cz()});
        auto* volume = water->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {pond.w(), surface - floor, pond.d()};
        city_.pond = {{pond.cx(), surface, pond.cz()}, Quaternion::identity()};
        city_.park = {{inner.cx(), kKerb, pond.z0 - 4}, Quaternion::identity()};
        // Trees round the edge, kept off the paths that cross the park's middle.
        for (int i = 0; i < 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            const float x = inner.x0 + 3 + t * (inner.w() - 6);
            Tree(chunk, x, i % 2 ? inner.z0 + 3 : inner.z1 - 3);
        }
    }

    void Plaza(int chunk, const Rect& inner) {
        Slab(chunk, inner, kKerb, kPaving, "Walkable");
        const Vector3 c(inner.cx(), kKerb, inner.cz());
        Solid(chunk, c + Vector3(0, 0.35f, 0), {6, 0.7f, 6}, kKerbStone, "Not Walkable");
        Draw(chunk, water_, PrimitiveType::Box, c + Vector3(0, 0.72f, 0), {5.4f, 0.04f, 5.4f}, Color32(255, 255, 255));
        Solid(chunk, c + Vector3(0, 1.6f, 0), {0.8f, 2.6f, 0.8f}, kKerbStone, "Not Walkable");
        city_.plaza = {c + Vector3(0, 0, -inner.d() * 0.3f), Quaternion::identity()};
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * Mathf::PI * 0.5f + Mathf::PI * 0.25f;
            const Vector3 p = c + Vector3(std::sin(a), 0, std::cos(a)) * 11.0f;
            city_.storeStands.push_back({p, Quaternion::LookRotation(c - p)});
        }
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) Tree(chunk, c.x + sx * (inner.w() * 0.5f - 3), c.z + sz * (inner.d() * 0.5f - 3));
    }

    // A ramp object: a drawn wedge or quarter-pipe with a mesh collider of the same shape.
    void Ramp(int chunk, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 at, Quaternion rot,
              const char* area = "Jump") {
        auto* go = GameObject::Create(name, city_.root->transform());
        go->transform()->SetPositionAndRotation(at, rot);
        go->AddComponent<MeshCollider>()->mesh = CollisionMeshOf(*mesh);
        go->AddComponent<NavMeshSource>()->SetTriangles(mesh->vertices, TriangleIndices(*mesh), area);
        const Matrix4x4 place = Matrix4x4::TRS(at, rot, Vector3::one());
        batches_[{chunk, MaterialSlot(opaque_)}].parts.push_back({mesh.get(), place, kRamp, 0.0f, true});
        city_.solids.push_back(mesh->bounds.Transformed(place));
        keep_.push_back(std::move(mesh));
        city_.ramps.push_back({at, rot});
    }

    void StuntYard(int chunk, const Rect& inner) {
        Slab(chunk, inner, kKerb, kRoad, "Road");
        const Vector3 c(inner.cx(), kKerb, inner.cz());
        const Quaternion north = Quaternion::identity(), east = Quaternion::Euler(0, 90, 0);
        // Wedges rise along their +z; the mesh sits centred, so lift it by half its height.
        Ramp(chunk, "BigRamp", MeshFactory::Wedge({5, 1.6f, 7}), c + Vector3(-8, 0.8f, -8), north);
        Ramp(chunk, "Kicker", MeshFactory::Wedge({3, 0.8f, 3}), c + Vector3(8, 0.4f, -6), north);
        Ramp(chunk, "SideRamp", MeshFactory::Wedge({4, 1.2f, 6}), c + Vector3(-6, 0.6f, 8), east);
        Ramp(chunk, "QuarterPipe", QuarterPipeMesh(4.5f, 10, 10), c + Vector3(0, 0, inner.d() * 0.5f - 6), north);
        city_.stuntYard = {c + Vector3(0, 0, -inner.d() * 0.35f), north};
    }

    void TankYard(int chunk, const Rect& inner) {
        Slab(chunk, inner, kKerb, kDirt, "Walkable");
        const float h = 3, t = 0.4f, gate = 14;
        const float y = kKerb + h * 0.5f;
        // Fence on three sides; the side facing the city has a gate gap in the middle.
        Solid(chunk, {inner.cx(), y, inner.z0 + t * 0.5f}, {inner.w(), h, t}, kFence, "Not Walkable");
        Solid(chunk, {inner.x0 + t * 0.5f, y, inner.cz()}, {t, h, inner.d()}, kFence, "Not Walkable");
        Solid(chunk, {inner.cx(), y, inner.z1 - t * 0.5f}, {inner.w(), h, t}, kFence, "Not Walkable");
        const float side = (inner.d() - gate) * 0.5f;
        Solid(chunk, {inner.x1 - t * 0.5f, y, inner.z0 + side * 0.5f}, {t, h, side}, kFence, "Not Walkable");
        Solid(chunk, {inner.x1 - t * 0.5f, y, inner.z1 - side * 0.5f}, {t, h, side}, kFence, "Not Walkable");
        for (int i = 0; i < 5; ++i) {
            const Vector3 size(2.6f, 2.6f, 6.0f);
            const Vector3 at(inner.x0 + 4, kKerb + size.y * 0.5f, inner.z0 + 5 + i * 7.0f);
            if (at.z + size.z * 0.5f > inner.z1 - 2) break;
            Solid(chunk, at, size, Tint(kFacades[(i * 3) % 8]), "Not Walkable");
        }
        city_.tankYard = {{inner.cx() + 4, kKerb, inner.cz()}, Quaternion::Euler(0, 90, 0)};
        city_.tankYardGate = {{inner.x1 - t * 0.5f, kKerb, inner.cz()}, Quaternion::Euler(0, 90, 0)};
        city_.tankYardGateWidth = gate;
        // A driveway over the kerb, so the tank rolls from the road into the gate.
        const float rise = kKerb, run = 2.5f;
        Ramp(chunk, "YardDriveway", MeshFactory::Wedge({gate, rise, run}),
             {inner.x1 + opt_.sidewalkWidth + run * 0.5f, rise * 0.5f, inner.cz()}, Quaternion::Euler(0, -90, 0), "Road");
        // Targets in two staggered rows between the containers and the yard's middle.
        for (int i = 0; i < 6; ++i) {
            const float z = inner.z0 + 6 + static_cast<float>(i) * (inner.d() - 12) / 5.0f;
            city_.targetSpots.push_back({{inner.x0 + 10 + (i % 2) * 3.0f, kKerb, z}, Quaternion::Euler(0, 90, 0)});
        }
        city_.rangeStand = {{inner.x0 + 26, kKerb, city_.targetSpots[1].position.z}, Quaternion::LookRotation(Vector3::left())};
    }

    // ---- named points ---------------------------------------------------------------------------

    // A sidewalk spot on block (bx, bz)'s side facing -z, looking at the road.
    CityPoint Sidewalk(int bx, int bz, float along) const {
        const Rect r = BlockRect(bx, bz);
        return {{r.x0 + along * r.w(), kKerb, r.z0 + opt_.sidewalkWidth * 0.5f}, Quaternion::LookRotation(Vector3::back())};
    }
    // The near lane of the road below block (bx, bz), heading +x.
    CityPoint Lane(int bx, int bz, float along) const {
        const Rect r = BlockRect(bx, bz);
        return {{r.x0 + along * r.w(), 0, RoadLine(bz) + opt_.roadWidth * 0.25f}, Quaternion::Euler(0, 90, 0)};
    }

    // Block (bx, bz)'s map name: its column as a letter, its row as a number.
    static std::string BlockName(int bx, int bz) { return std::string(1, static_cast<char>('A' + bx)) + std::to_string(bz + 1); }

    void Points() {
        const int m = opt_.blocksPerSide / 2, n = opt_.blocksPerSide;
        city_.openWorldStart = Sidewalk(m, m, 0.15f);
        auto& named = city_.landmarks;
        for (int bx = 0; bx < n; ++bx)
            for (int bz = 0; bz < n; ++bz) {
                named[BlockName(bx, bz) + " kerb"] = Sidewalk(bx, bz, 0.3f);
                named[BlockName(bx, bz) + " lane"] = Lane(bx, bz, 0.55f);
            }
        named["plaza"] = city_.plaza;
        named["park"] = city_.park;
        named["pond"] = city_.pond;
        named["stunt yard"] = city_.stuntYard;
        named["tank yard"] = city_.tankYard;
        named["tank yard gate"] = city_.tankYardGate;
        named["range"] = city_.rangeStand;
        named["open world start"] = city_.openWorldStart;
        named["far corner"] = Sidewalk(n - 1, n - 1, 0.5f);
        Parking(m);
    }

    // Where the drivable vehicles wait by the open-world start.
    void Parking(int m) {
        const float hw = opt_.roadWidth * 0.5f, clear = 5.0f, kerbGap = 0.35f;
        const float line = RoadLine(m);
        // The cars: the outer lane of the road along z, a hand's width off the kerb, between
        // the zebras of the stretch running away from the start.
        const float nearEnd = line - hw - clear, farEnd = RoadLine(m - 1) + hw + clear;
        city_.carParking = {{line + hw - kerbGap - 1.1f, 0, nearEnd}, Quaternion::Euler(0, 180, 0)};
        city_.carParkingLength = nearEnd - farEnd;
        // The tank: on the pavement at the start's corner, off both roads and the lanes the
        // levels' cars start in, its gun short of the kerb and its enter trigger a step from
        // the start (not on it, where the bike's is); its practice target in its line down the
        // street, on the far pavement.
        const float tankX = line + hw + 2.2f, tankZ = line + hw + 4.45f;
        city_.tankParking = {{tankX, kKerb, tankZ}, Quaternion::Euler(0, 180, 0)};
        city_.tankTarget = {{tankX, kKerb, tankZ - 25}, Quaternion::identity()};
    }

    // ---- batches ------------------------------------------------------------------------------

    void Flush() {
        for (auto& [key, batch] : batches_) {
            const auto& material = materials_[static_cast<size_t>(key.second)];
            auto* go = GameObject::Create("Batch" + std::to_string(key.first) + "_" + material->name,
                                          city_.root->transform());
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = MeshFactory::Merge(batch.parts);
            r->material = material;
            if (material == water_) r->castShadows = false;
        }
        batches_.clear();
        keep_.clear();
    }

    struct Batch {
        std::vector<MeshMergePart> parts;
    };

    CityOptions opt_;
    Rng rng_;
    City city_;
    float pitch_ = 0, half_ = 0;
    GameObject* statics_ = nullptr;
    std::shared_ptr<Material> opaque_, water_;
    // A unit quad for road paint, and a coarse sphere for the lamp heads, hundreds of which are
    // in view: both alive until merged.
    std::shared_ptr<Mesh> paint_ = MeshFactory::Plane(1, 1, 1), lampHead_ = MeshFactory::Sphere(0.5f, 6, 4);
    // Keyed by chunk (0 = roads, then squares of blocks, which cull on their own) and material.
    // Lamp heads glow and ramps are two-sided inside the opaque meshes, so a chunk is one draw
    // and one shadow caster.
    std::map<std::pair<int, int>, Batch> batches_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::shared_ptr<Mesh>> keep_;  // ramp meshes alive until merged
};
}  // namespace

const CityPoint* City::Landmark(const std::string& name) const {
    auto it = landmarks.find(name);
    return it == landmarks.end() ? nullptr : &it->second;
}

bool City::IsClear(Vector3 p, float radius) const {
    auto touches = [&](const std::vector<Bounds>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& b) { return b.SqrDistance(p) < radius * radius; });
    };
    return !touches(solids) && !touches(canopies);
}

Transform* City::PlaceMarker(const CityPoint& point, const std::string& name, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(point.position, point.rotation);
    return go->transform();
}

City BuildCity(const CityOptions& options) { return CityBuilder(options).Build(); }

uint32_t CitySeedOfRun(uint32_t runSeed) { return runSeed - Random::kDefaultRunSeed + CityOptions{}.seed; }
