#pragma once
// Draws the frame. Render(), after LateUpdate:
//   1. lines, trails and particles advance (scaled frame time)
//   2. every renderer's world bounds; isVisible() is reset
//   3. the sun's shadow map over the main camera's view (up to RenderSettings::shadowDistance)
//   4. each enabled camera, lowest depth first: frustum culling (marks isVisible), instanced
//      batches, transparent objects back to front, effects; a camera with redrawEvery > 1
//      shows its kept picture on the frames between (still marking isVisible, counting no draws)
//   5. the F3 overlay, then the UiBatch over everything; UiBatch::Clear(); pending screenshot
// Headless (no window, or skipDrawing) runs every step except the GL calls, so visibility,
// particles and trails behave the same in tests.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/render/FrameOverlay.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SpotLight.h"
#include "platform/render/Window.h"

class Camera;
class Renderer;

struct RenderStats {
    int cameras = 0;
    int renderers = 0;         // active and enabled
    int visibleRenderers = 0;  // inside at least one camera
    int batches = 0;           // mesh draws the cameras asked for (instanced batches + transparent)
    int instances = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int draws = 0;             // draws the frame submits: sky, shadow and mesh batches, effects, UI (headless too)
    int drawCalls = 0;         // GL draws actually issued (0 headless)
    int uiTriangles = 0;
};

class RenderSystem final : public EngineSystem {
public:
    const char* SystemName() const override { return "render"; }
    // Headless until StartWindowed succeeds. Joins the engine's frame.
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Instance();

    // Opens the window and the GL backend. On any failure the reason is logged, the window is
    // closed again and the renderer stays headless (returns false). The window closes with this.
    bool StartWindowed(const WindowOptions& options);
    bool headless() const { return gl_ == nullptr; }
    // Build every view but issue no GL calls (the benchmark's baseline; a minimised window).
    bool skipDrawing = false;
    // False: no cameras and no shadow map, only the clear and the UI (the benchmark's empty frame).
    bool drawWorld = true;

    void Render() override;

    const RenderStats& stats() const { return stats_; }
    FrameOverlay overlay;
    // The frame just drawn (rows bottom first). False headless.
    bool CaptureFrame(std::vector<Color32>& pixels, int& width, int& height) const;

private:
    void GatherCameras();
    void PrepareLighting();
    void GatherSpots(FrameLighting& l);
    void BuildShadowMap();
    void DrawCameraView(Camera& camera);
    // True when the camera's last picture is shown again this frame instead of a new one.
    bool ShowsKeptPicture(Camera& camera);
    void DrawOverlay();

    std::unique_ptr<GlRenderer> gl_;
    bool ownsWindow_ = false;
    std::vector<Camera*> cameras_;
    std::vector<Bounds> bounds_;   // parallel to Renderer::All() this frame
    std::vector<SpotLight*> spots_;
    RenderQueue queue_;
    RenderQueue shadowQueue_{true};
    FrameLighting lighting_;
    RenderStats stats_;
    QualityProfile quality_;  // the graphics level's settings, read once a frame
    float lastRenderMs_ = 0;
};
