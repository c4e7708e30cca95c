// Batching: what one camera's draw list looks like for a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

namespace {

// Place fills the scene and Build turns it into the queue of one view without running a frame, so
// that a test can look into the batches, the instance matrices and the looks.
class RenderQueueTest : public RenderFixture {
protected:
    // Hands back the renderer so that a test can still change it, for example its mesh or shadow
    // flag, before the queue is built.
    MeshRenderer* Place(PrimitiveType type, const std::shared_ptr<Material>& m, Vector3 p) {
        GameObject* go = CreatePrimitive(type, "Obj", m);
        go->transform()->SetPosition(p);
        return go->GetComponent<MeshRenderer>();
    }
    // Builds a queue from every live mesh renderer. The eye matters for transparent objects, which
    // are ordered by distance from it. Finish comes after the last AddMesh, and the tests read the
    // mesh batches only after that.
    RenderQueue Build(Vector3 eye = Vector3::zero(), bool shadowQueue = false) {
        RenderQueue q(shadowQueue);
        for (Renderer* r : Renderer::All())
            if (r->kind() == RendererKind::Mesh) q.AddMesh(*static_cast<MeshRenderer*>(r), EffectView{eye});
        q.Finish();
        return q;
    }
};

TEST_F(RenderQueueTest, SharedMeshAndMaterialBecomeOneInstancedDraw) {
    auto brick = Material::Create(Color::white(), ProceduralTexture::Brick);
    auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    for (int i = 0; i < 100; ++i) Place(PrimitiveType::Box, brick, {static_cast<float>(i), 0, 0});
    for (int i = 0; i < 20; ++i) Place(PrimitiveType::Sphere, brick, {static_cast<float>(i), 5, 0});
    MeshRenderer* unshadowed = Place(PrimitiveType::Box, brick, {0, 9, 0});
    unshadowed->receiveShadows = false;
    for (int i = 0; i < 3; ++i) Place(PrimitiveType::Box, glass, {0, 0, static_cast<float>(10 * (i + 1))});

    const RenderQueue q = Build();
    ASSERT_EQ(q.opaque.size(), 3u);  // boxes, spheres, the box that ignores shadows
    int boxes = 0, spheres = 0, lone = 0;
    for (const MeshBatch& b : q.opaque) {
        // The shadow flag has to be tested first: the lone box uses the same shared mesh as the
        // hundred others and would otherwise overwrite their count.
        if (!b.receiveShadows) lone = b.instanceCount;
        else if (b.mesh == MeshFactory::Shared(PrimitiveType::Box).get()) boxes = b.instanceCount;
        else spheres = b.instanceCount;
    }
    EXPECT_EQ(boxes, 100);
    EXPECT_EQ(spheres, 20);
    EXPECT_EQ(lone, 1);
    // 100 boxes, 20 spheres, 1 unshadowed box and 3 glass boxes: opaque and transparent instances
    // share one array, and each batch points into it with firstInstance.
    EXPECT_EQ(q.instances.size(), 124u);

    // Transparent neighbours alike: one draw, its instances furthest first.
    ASSERT_EQ(q.transparent.size(), 1u);
    EXPECT_EQ(q.transparent[0].instanceCount, 3);
    // The glass boxes were placed at z = 10, 20 and 30 in front of an eye at the origin, so the
    // order in the array is the reverse of their creation.
    EXPECT_FLOAT_EQ(q.instances[static_cast<size_t>(q.transparent[0].firstInstance)].GetPosition().z, 30.0f);
    EXPECT_FLOAT_EQ(q.instances[static_cast<size_t>(q.transparent[0].firstInstance + 2)].GetPosition().z, 10.0f);
}

TEST_F(RenderQueueTest, TransparentBatchesKeepTheBackToFrontOrder) {
    auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    auto tinted = Material::Create(Color(0, 0, 1, 0.5f));  // differs in colour only: shares
    tinted->transparent = true;
    // Seen from the origin the order is 30, then the sphere at 25, then 20 and 10. Only the last
    // two are neighbours with the same mesh, which gives the counts 1, 1, 2; joining the box at 30
    // to them would draw it out of order.
    for (float z : {10.0f, 20.0f, 30.0f}) Place(PrimitiveType::Box, z == 20.0f ? tinted : glass, {0, 0, z});
    Place(PrimitiveType::Sphere, glass, {0, 0, 25});  // another mesh between them splits the run
    const RenderQueue q = Build();
    ASSERT_EQ(q.transparent.size(), 3u);
    const int counts[] = {1, 1, 2};
    const float firstZ[] = {30, 25, 20};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(q.transparent[i].instanceCount, counts[i]);
        EXPECT_FLOAT_EQ(q.instances[static_cast<size_t>(q.transparent[i].firstInstance)].GetPosition().z, firstZ[i]);
    }
    // Looks run parallel to the instances, so the first instance of the last batch is the box at z
    // = 20, whose red is 0 where the glass has 1.
    EXPECT_FLOAT_EQ(q.looks[static_cast<size_t>(q.transparent[2].firstInstance)].color[0], 0.0f);  // the tinted one
}

TEST_F(RenderQueueTest, AnOrthographicViewSortsAlongItsAxis) {
    // Straight down an orthographic view the lower one is further, though the other is further from the eye.
    auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    Place(PrimitiveType::Box, glass, {0, 1, 0});
    Place(PrimitiveType::Sphere, glass, {60, 3, 0});
    EffectView top{{0, 100, 0}};
    top.forward = Vector3::down();
    // From the eye at height 100 the box is 99 away and the sphere about 114, so by distance the
    // sphere comes first. Measured along the downward axis the box is at 99 and the sphere at 97,
    // so the box comes first.
    for (bool orthographic : {false, true}) {
        top.orthographic = orthographic;
        RenderQueue view;
        for (Renderer* r : Renderer::All()) view.AddMesh(*static_cast<MeshRenderer*>(r), top);
        view.Finish();
        ASSERT_EQ(view.transparent.size(), 2u);
        EXPECT_EQ(view.transparent[0].mesh == MeshFactory::Shared(PrimitiveType::Box).get(), orthographic);
    }
}

TEST_F(RenderQueueTest, InstanceMatricesMatchTheirRenderers) {
    auto m = Material::Create(Color::white());
    auto other = Material::Create(Color::red(), ProceduralTexture::Checker);  // textured: a batch of its own
    // Each object's x is its number, odd ones with the plain material and even ones with the
    // checker, so the position read back later reveals which material an instance should have.
    // Alternating them makes the queue regroup.
    for (int i = 0; i < 10; ++i) Place(PrimitiveType::Box, i % 2 ? m : other, {static_cast<float>(i), 1, 2});
    const RenderQueue q = Build();
    ASSERT_EQ(q.opaque.size(), 2u);
    for (const MeshBatch& b : q.opaque)
        for (int k = 0; k < b.instanceCount; ++k) {
            const float x = q.instances[static_cast<size_t>(b.firstInstance + k)].GetPosition().x;
            const bool odd = static_cast<int>(x) % 2 == 1;
            EXPECT_EQ(b.material, odd ? m.get() : other.get()) << "instance at x=" << x << " in the wrong batch";
        }
}

TEST_F(RenderQueueTest, MaterialsDifferingInLookShareABatchAndKeepTheirLooks) {
    // Materials differing only in colour, emission and specular share a draw; another texture or
    // tiling, unlit or double-sided keep their own.
    auto red = Material::Create(Color::red());
    auto lamp = Material::Create(Color::white());
    lamp->emission = Color(1, 0.9f, 0.5f);
    auto shiny = Material::Create(Color::red());
    shiny->specular = 0.9f;
    auto unlit = Material::Create(Color::red());
    unlit->unlit = true;
    auto twoSided = Material::Create(Color::red());
    twoSided->doubleSided = true;
    auto brick = Material::Create(Color::red(), ProceduralTexture::Brick);
    auto brick2 = Material::Create(Color::blue(), ProceduralTexture::Brick);
    auto bigBrick = Material::Create(Color::blue(), ProceduralTexture::Brick);
    bigBrick->textureScale = {2, 2};
    auto checker = Material::Create(Color::red(), ProceduralTexture::Checker);
    const std::shared_ptr<Material> materials[] = {red,     lamp,  Material::Create(Color::green()), shiny, unlit, twoSided,
                                                   brick, brick2, bigBrick,                        checker};
    // The x position is the index into the array above, which lets the last loop find each
    // instance's material again after batching has reordered them.
    for (size_t i = 0; i < std::size(materials); ++i)
        Place(PrimitiveType::Box, materials[i], {static_cast<float>(i), 0, 0});

    const RenderQueue q = Build();
    // red+lamp+green+shiny, unlit, double-sided, the two bricks, the big brick, the checker
    ASSERT_EQ(q.opaque.size(), 6u);
    ASSERT_EQ(q.looks.size(), q.instances.size());
    std::multiset<int> counts;
    for (const MeshBatch& b : q.opaque) counts.insert(b.instanceCount);
    // A multiset compares the sizes without relying on the order of the batches: 4 + 2 + 1 + 1 + 1
    // + 1 makes the 10 objects.
    EXPECT_EQ(counts, (std::multiset<int>{1, 1, 1, 1, 2, 4}));
    for (size_t k = 0; k < q.instances.size(); ++k) {
        const Material& m = *materials[static_cast<size_t>(q.instances[k].GetPosition().x)];
        EXPECT_FLOAT_EQ(q.looks[k].color[0], m.color.r);
        EXPECT_FLOAT_EQ(q.looks[k].color[2], m.color.b);
        EXPECT_FLOAT_EQ(q.looks[k].emission[1], m.emission.g);
        // Specular travels in the fourth component of the emission, so the shiny material keeps
        // its 0.9 while sharing a draw with plain red.
        EXPECT_FLOAT_EQ(q.looks[k].emission[3], m.specular);
    }
}

TEST_F(RenderQueueTest, ShadowQueueGroupsByMeshOnly) {
    // Five separate material objects, with red running from 0 to 0.4, must not split the shadow
    // batch.
    for (int i = 0; i < 5; ++i) Place(PrimitiveType::Box, Material::Create(Color(0.1f * i, 0, 0)), {static_cast<float>(i), 0, 0});
    const RenderQueue q = Build({}, true);
    ASSERT_EQ(q.opaque.size(), 1u);
    EXPECT_EQ(q.opaque[0].instanceCount, 5);
}

TEST_F(RenderQueueTest, ManyMeshesInterleavedStillGroupIntoOneBatchEach) {
    // More groups than the queue first makes room for, met in turn, and met again next frame.
    auto m = Material::Create(Color::white());
    std::vector<std::shared_ptr<Mesh>> meshes;
    // Every call makes a new mesh with its own id, with depths from 1 to 1.89. The vector keeps
    // them alive and serves as the lookup table for the checks below.
    for (int i = 0; i < 90; ++i) meshes.push_back(MeshFactory::Box(Vector3(1, 1, 1 + 0.01f * i)));
    // Going through all 90 meshes before repeating one means that no two neighbours in creation
    // order share a mesh. Each primitive's own mesh is replaced, and x records which one it got.
    for (int copy = 0; copy < 3; ++copy)
        for (size_t i = 0; i < meshes.size(); ++i)
            Place(PrimitiveType::Box, m, {static_cast<float>(i), static_cast<float>(copy), 0})
                ->mesh = meshes[i];
    RenderQueue q;
    for (int frame = 0; frame < 2; ++frame) {
        // The same queue is used for both frames, so the second must again find 3 instances per
        // batch and not 6.
        q.Clear();
        for (Renderer* r : Renderer::All()) q.AddMesh(*static_cast<MeshRenderer*>(r), EffectView{});
        q.Finish();
        ASSERT_EQ(q.opaque.size(), meshes.size());
        for (size_t b = 0; b < q.opaque.size(); ++b) {
            EXPECT_EQ(q.opaque[b].instanceCount, 3);
            if (b > 0) {
                // Strictly rising ids also show that no mesh appears in two batches.
                EXPECT_LT(q.opaque[b - 1].mesh->id(), q.opaque[b].mesh->id()) << "batches in mesh order";
            }
            for (int k = 0; k < 3; ++k) {
                const float x = q.instances[static_cast<size_t>(q.opaque[b].firstInstance + k)].GetPosition().x;
                EXPECT_EQ(meshes[static_cast<size_t>(x)].get(), q.opaque[b].mesh) << "instance in another mesh's batch";
            }
        }
    }
}

TEST_F(RenderQueueTest, RendererWithoutMeshIsSkipped) {
    // The component is left without a mesh, and AddMesh has to accept it and add nothing.
    GameObject::Create("Empty")->AddComponent<MeshRenderer>();
    EXPECT_TRUE(Build().opaque.empty());
}

TEST_F(RenderQueueTest, CityFrameIsBatchedIntoFewDraws) {
    GameObject* camGo = GameObject::Create("Cam");
    camGo->AddComponent<Camera>()->farClipPlane = 500;
    camGo->transform()->SetPosition({0, 30, -60});
    camGo->transform()->LookAt({0, 0, 40});
    std::shared_ptr<Material> palette[4] = {Material::Create(Color::white(), ProceduralTexture::Brick),
                                            Material::Create(Color::white(), ProceduralTexture::Concrete),
                                            Material::Create(Color::white(), ProceduralTexture::Asphalt),
                                            Material::Create(Color(0.3f, 0.5f, 0.3f))};
    // 50 columns and 40 rows at a spacing of 4 cover x from -100 to 96 and z from 0 to 156, well
    // within the far plane. Every third object is a cylinder; as 3 and 4 share no factor, both
    // shapes meet all four materials.
    for (int i = 0; i < 2000; ++i)
        Place(i % 3 ? PrimitiveType::Box : PrimitiveType::Cylinder, palette[i % 4],
              {static_cast<float>(i % 50) * 4 - 100, 0, static_cast<float>(i / 50) * 4});
    Step();
    // A low batch count proves little if almost everything was culled, so a good part of the city
    // has to be visible.
    EXPECT_GT(render->stats().visibleRenderers, 500);
    // Two meshes times four materials allow at most 8 combinations.
    EXPECT_LE(render->stats().batches, 8);
}

TEST_F(RenderQueueTest, EffectsShareOneDrawPerLook) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions({{0, 0, 5}, {1, 0, 5}, {2, 1, 5}});
    }
    RenderQueue q;
    EffectView view;
    for (Renderer* r : Renderer::All()) q.AddEffect(*static_cast<EffectRenderer*>(r), view);
    // Effects are joined as they are added, since the list is read here without a call to Finish.
    ASSERT_EQ(q.effects.size(), 1u);
    EXPECT_EQ(q.effects[0].vertexCount, 3 * 2 * 6);  // three lines of two segments, two triangles each
}

}  // namespace
