// One frame of a 2,000-object city: the CPU cost of building and submitting it to OpenGL, next to
// the same frame with drawing skipped (culling, batching and shadow set-up only, as headless).
// The drawn case needs a display (run under Xvfb in CI); without one it reports an error and only
// the skipped case runs. GPU work is kept out of the timing: each frame is swapped, untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

constexpr int kLots = 500;  // four objects a lot: building, lamp post, tree, car

struct City {
    Engine engine;
    RenderSystem render;
    bool windowed = false;

    City() {
        WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        options.title = "bench_render";
        windowed = Window::DisplayAvailable() && render.StartWindowed(options);
        Build();
        render.Render();  // uploads, pools and queue capacity out of the way
        if (windowed) Window::Swap();
    }

    void Build() {
        Rng rng(42);
        auto brick = Material::Create(Color::white(), ProceduralTexture::Brick);
        auto concrete = Material::Create(Color::white(), ProceduralTexture::Concrete);
        auto leaves = Material::Create(Color(0.25f, 0.55f, 0.2f));
        auto lamp = Material::Create(Color(0.3f, 0.3f, 0.32f));
        auto red = Material::Create(Color(0.8f, 0.1f, 0.1f));
        auto blue = Material::Create(Color(0.1f, 0.3f, 0.8f));
        auto asphalt = Material::Create(Color::white(), ProceduralTexture::Asphalt);
        asphalt->textureScale = Vector2(40, 40);
        CreatePrimitive(PrimitiveType::Plane, "Ground", asphalt)->transform()->SetLocalScale({40, 1, 40});
        for (int i = 0; i < kLots; ++i) {
            const float x = static_cast<float>(i % 25) * 16.0f - 200.0f, z = static_cast<float>(i / 25) * 16.0f - 160.0f;
            const float h = rng.Range(6.0f, 40.0f);
            auto place = [](PrimitiveType type, const std::shared_ptr<Material>& m, Vector3 p, Vector3 s) {
                Transform* t = CreatePrimitive(type, "Obj", m)->transform();
                t->SetPosition(p);
                t->SetLocalScale(s);
            };
            place(PrimitiveType::Box, i % 2 ? brick : concrete, {x, h * 0.5f, z}, {10, h, 10});
            place(PrimitiveType::Cylinder, lamp, {x + 6.5f, 2.5f, z - 6.5f}, {0.2f, 2.5f, 0.2f});
            place(PrimitiveType::Sphere, leaves, {x - 6.5f, 2.0f, z - 6.5f}, {2.5f, 2.5f, 2.5f});
            place(PrimitiveType::Box, i % 3 ? red : blue, {x + rng.Range(-4.0f, 4.0f), 0.7f, z - 7.5f}, {1.8f, 1.4f, 4.2f});
        }
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        auto* c = cam->AddComponent<Camera>();
        c->farClipPlane = 400;
        cam->transform()->SetPosition({-190, 25, -175});
        cam->transform()->LookAt({0, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({45, 30, 0});
        RenderSettings::sun = sun->AddComponent<Light>();
        RenderSettings::fog = true;
        RenderSettings::fogDensity = 0.004f;
    }
};

// Built on first use, shared by both cases, torn down in main before the statics go.
std::unique_ptr<City>& CitySlot() {
    static std::unique_ptr<City> city;
    return city;
}

City& TheCity() {
    if (!CitySlot()) {
        Debug::SetLevel(LogLevel::Error);
        CitySlot() = std::make_unique<City>();
    }
    return *CitySlot();
}

void RunFrames(benchmark::State& state, bool draw) {
    City& city = TheCity();
    if (draw && !city.windowed) {
        state.SkipWithError("no display or no GL 3.3 context: only the skipped-drawing case runs");
        return;
    }
    city.render.skipDrawing = !draw;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        city.render.Render();
        allocations += AllocationCount() - before;
        ++frames;
        if (draw) {
            state.PauseTiming();
            Window::Swap();  // lets the GPU (llvmpipe's threads under Xvfb) finish, untimed
            state.ResumeTiming();
        }
    }
    const RenderStats& s = city.render.stats();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["renderers"] = s.renderers;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["batches"] = s.batches;
    state.counters["shadow_casters"] = s.shadowCasters;
    state.counters["gl_draws"] = s.drawCalls;
}

void BM_CityFrame_Submit(benchmark::State& state) { RunFrames(state, true); }
void BM_CityFrame_DrawingSkipped(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_CityFrame_Submit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFrame_DrawingSkipped)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    CitySlot().reset();
    benchmark::Shutdown();
    return 0;
}
