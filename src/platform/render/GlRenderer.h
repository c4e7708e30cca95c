#pragma once
// The OpenGL 3.3 core backend: turns render queues into draw calls. Needs a current context for
// its whole life (create it after the window, destroy it before the window closes). Meshes and
// textures are uploaded on first use and again when their version moves; GPU copies unused for a
// few seconds are freed, which also covers meshes and textures that have been destroyed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpotLight.h"

class Mesh;
class Texture2D;
class RenderQueue;
struct UiVertex;
struct UiDrawCommand;

// Scene lighting for one frame, resolved from RenderSettings and the active light.
struct FrameLighting {
    Vector3 lightDirection = Vector3::down();  // the way the light travels
    Color lightColor = Color::black();          // colour x intensity; black when there is no light
    Color ambient;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor;
    float fogDensity = 0;
    float fogStart = 0;
    float fogEnd = 0;
    SkyMaterial sky;
    bool shadows = false;
    float shadowStrength = 0;
    float shadowBias = 0;
    Matrix4x4 lightViewProjection;
    // Spot lights: position and range, direction and the cosine of half the cone, colour x intensity.
    int spotCount = 0;
    float spotPosition[4 * SpotLight::kMaxPerFrame] = {};
    float spotDirection[4 * SpotLight::kMaxPerFrame] = {};
    float spotColor[3 * SpotLight::kMaxPerFrame] = {};
};

struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
};

class GlRenderer {
public:
    // Null (with the reason in the log) when the context is too old or a shader does not build.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // renderScale below 1: the cameras draw into an offscreen target that much smaller, which
    // ResolveScene stretches over the window before the UI goes on at full size.
    void BeginFrame(int width, int height, float renderScale = 1);
    void DrawShadowMap(const RenderQueue& casters, const Matrix4x4& lightViewProjection);
    void DrawCamera(const CameraView& camera, const RenderQueue& queue, const FrameLighting& lighting);
    // A copy of what the camera just drew in its rect, kept under its key for ShowPicture.
    void KeepPicture(int key, const Rect& pixelRect);
    // Puts the kept picture back into the rect; false (nothing drawn) when there is none of
    // that size, for instance after the window or the render scale changed.
    bool ShowPicture(int key, const Rect& pixelRect);
    void ResolveScene();
    void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiDrawCommand>& commands);
    void EndFrame();

    // The colour buffer being drawn (before the swap), rows bottom first.
    bool ReadPixels(std::vector<Color32>& out, int& width, int& height) const;
    int drawCalls() const { return drawCalls_; }

    static constexpr int kShadowMapSize = 2048;

private:
    // Every uniform any of our programs uses; a program simply has -1 for the ones it lacks.
    enum Uniform {
        uViewProj, uLightViewProj, uUvST, uColor, uTex, uShadowMap, uLightDir, uLightColor,
        uAmbient, uCameraPos, uUnlit, uReceiveShadows, uShadowStrength, uShadowBias, uFogMode,
        uFogParams, uFogColor, uInvViewProj, uTopColor, uHorizonColor, uBottomColor, uSunColor, uSunSize,
        uStars, uScreenSize, uSpotCount, uSpotPos, uSpotDir, uSpotColor, uVertexGlow, kUniformCount
    };
    struct Program {
        unsigned id = 0;
        int loc[kUniformCount] = {};
    };
    static bool Build(Program& p, const char* name, const char* vertex, const char* fragment);
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        uint32_t version = 0;
        uint64_t lastUsed = 0;
        bool valid = false;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    GlRenderer() = default;
    bool Init();
    const GpuMesh* Use(const Mesh& mesh);
    unsigned Use(const Texture2D* texture);
    struct InstanceBuffers {
        unsigned matrices = 0, looks = 0;
    };
    void PointInstances(const InstanceBuffers& buffers, int firstInstance) const;
    void UploadInstances(const InstanceBuffers& buffers, const RenderQueue& queue);
    void DrawSky(const CameraView& camera, const FrameLighting& lighting);
    // sky: fill what the opaque batches left uncovered with the sky before the transparent ones.
    void DrawMeshBatches(const RenderQueue& queue, const CameraView& camera, const FrameLighting& lighting, bool sky);
    void DrawEffects(const RenderQueue& queue, const CameraView& camera, const FrameLighting& lighting);
    static void SetFogUniforms(const Program& program, const FrameLighting& lighting);
    void Evict();
    struct PixelBox {
        int x = 0, y = 0, width = 1, height = 1;
    };
    PixelBox TargetBox(const Rect& pixelRect) const;  // a rect in pixels of the target drawn into
    struct KeptPicture {
        unsigned fbo = 0, color = 0;
        int width = 0, height = 0;
        bool usable = false;
        uint64_t lastUsed = 0;
    };
    bool PrepareSceneTarget(int width, int height);
    void FreeSceneTarget();

    Program lit_, shadow_, sky_, effect_, ui_;
    unsigned whiteTexture_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    InstanceBuffers cameraInstances_, shadowInstances_;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned skyVao_ = 0;
    int width_ = 1, height_ = 1;
    // The reduced-resolution 3D view; sceneFbo_ 0 while drawing straight to the window.
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    float scale_ = 1;
    unsigned target_ = 0;  // where the cameras draw this frame
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::unordered_map<int, KeptPicture> pictures_;
    std::vector<unsigned char> staging_;  // interleaved vertices on their way to the GPU
};
