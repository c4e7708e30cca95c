/*
 * Runs a frame's drawing. Render advances the effects, caches all bounds, prepares the lighting,
 * builds the shadow map, draws the cameras by depth and finishes with the UI. Both culling loops
 * read bounds_ by the index of Renderer::All(), so that list must not change while a frame is
 * being drawn. The quality profile and lighting are set up once a frame and shared by the shadow
 * pass and every camera. Without a GL renderer, culling, batching and statistics still run and
 * only the drawing calls are left out.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpotLight.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiBatch.h"
#include "platform/render/Viewport.h"

namespace {
// Returns a reference to the pointer so the constructor and destructor can write it as well as
// read it.
RenderSystem*& InstanceSlot() {
    static RenderSystem* instance = nullptr;
    return instance;
}

EffectView ViewOf(const Camera& camera) {
    const Transform* t = camera.transform();
    EffectView v;
    v.position = t->position();
    v.right = t->right();
    v.up = t->up();
    v.forward = t->forward();
    v.orthographic = camera.orthographic;
    return v;
}

// Only a camera that paints its whole rect can stand in for itself with an older picture.
bool KeepsPictures(const Camera& camera) {
    return camera.redrawEvery > 1 &&
           (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox);
}
}  // namespace

RenderSystem::RenderSystem() {
    if (InstanceSlot()) Debug::LogWarning("RenderSystem: a second renderer was made; the newest one answers Instance()");
    InstanceSlot() = this;
    Engine::Get().AddSystem(this);
}

RenderSystem::~RenderSystem() {
    // The engine may be gone before the renderer at shutdown, and then there is nothing to
    // unregister from.
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    gl_.reset();  // GL objects go before their context
    if (ownsWindow_) Window::Close();
    // A newer renderer may have taken the slot since, and its entry must survive this one's
    // destruction.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

RenderSystem* RenderSystem::Instance() { return InstanceSlot(); }

bool RenderSystem::StartWindowed(const WindowOptions& options) {
    // A repeated call succeeds without opening another window, and its options are ignored.
    if (gl_) return true;
    if (!Window::Open(options)) return false;
    gl_ = GlRenderer::Create();
    if (!gl_) {
        Debug::LogError("RenderSystem: no usable OpenGL 3.3 renderer; closing the window and running headless");
        // ownsWindow_ is not set yet, so the destructor would not close this window; it has to be
        // closed here.
        Window::Close();
        return false;
    }
    ownsWindow_ = true;
    return true;
}

// Lower depths draw first, so depths 1, 0, 0 become 0, 0, 1 with the two zeros in their old order.
void RenderSystem::GatherCameras() {
    cameras_.clear();
    for (Camera* c : Camera::allCameras()) cameras_.push_back(c);
    // Few cameras, and the order they were enabled must survive equal depths: insertion sort.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) std::swap(cameras_[j - 1], cameras_[j]);
}

void RenderSystem::PrepareLighting() {
    FrameLighting& l = lighting_;
    const Light* light = Light::Active();
    l.lightDirection = light ? light->direction().normalized() : Vector3::down();
    // A zero direction would give BuildShadowMap nothing to orient the light's view by, so it
    // falls back to straight down.
    if (l.lightDirection == Vector3::zero()) l.lightDirection = Vector3::down();
    // With no active light the light colour is black, leaving the ambient colour and the spots to
    // light the scene.
    l.lightColor = light ? light->color * light->intensity : Color::black();
    l.ambient = RenderSettings::ambientLight;
    l.fog = RenderSettings::fog;
    l.fogMode = RenderSettings::fogMode;
    l.fogColor = RenderSettings::fogColor;
    l.fogDensity = RenderSettings::fogDensity;
    l.fogStart = RenderSettings::fogStartDistance;
    l.fogEnd = RenderSettings::fogEndDistance;
    l.sky = RenderSettings::skybox;
    // The test for a main camera is also a guard: BuildShadowMap dereferences Camera::main()
    // whenever this flag is set.
    l.shadows = light && light->shadows && light->intensity > 0.0f && Camera::main() && RenderSettings::shadowDistance > 0.0f &&
                quality_.shadows;
    l.shadowStrength = light ? Mathf::Clamp01(light->shadowStrength) : 0.0f;
    l.shadowBias = light ? light->shadowBias : 0.0f;
    GatherSpots(l);
}

void RenderSystem::GatherSpots(FrameLighting& l) {
    // The spots nearest the main camera, when there are more than the shader takes.
    spots_.assign(SpotLight::All().begin(), SpotLight::All().end());
    if (const Camera* cam = Camera::main(); cam && static_cast<int>(spots_.size()) > SpotLight::kMaxPerFrame) {
        const Vector3 eye = cam->transform()->position();
        // Only the first kMaxPerFrame places need ordering, as the rest are dropped. Without a
        // main camera no sort happens and the first spots in the list are used.
        std::partial_sort(spots_.begin(), spots_.begin() + SpotLight::kMaxPerFrame, spots_.end(),
                          [eye](const SpotLight* a, const SpotLight* b) {
                              return (a->transform()->position() - eye).sqrMagnitude() <
                                     (b->transform()->position() - eye).sqrMagnitude();
                          });
    }
    l.spotCount = std::min(static_cast<int>(spots_.size()), SpotLight::kMaxPerFrame);
    for (int i = 0; i < l.spotCount; ++i) {
        const SpotLight& s = *spots_[static_cast<size_t>(i)];
        const Vector3 p = s.transform()->position(), d = s.transform()->forward();
        const Color c = s.color * s.intensity;
        // The cosine is of half the cone's angle: a 90 degree spot stores cos 45, about 0.707.
        // Clamping the full angle to 1 to 179 keeps the half angle above zero and below a right
        // angle.
        const float cosHalf = Mathf::Cos(Mathf::Clamp(s.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
        float* pos = l.spotPosition + 4 * i;
        float* dir = l.spotDirection + 4 * i;
        float* col = l.spotColor + 3 * i;
        // Position and direction take four floats per spot, with the range and the cosine in the
        // fourth, while colour takes three; hence the strides of 4 and 3 above. The range is held
        // to at least 0.1.
        pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = std::max(0.1f, s.range);
        dir[0] = d.x, dir[1] = d.y, dir[2] = d.z, dir[3] = cosHalf;
        col[0] = c.r, col[1] = c.g, col[2] = c.b;
    }
}

void RenderSystem::BuildShadowMap() {
    // Cleared before the early return, so a frame without shadows does not keep the last frame's
    // casters.
    shadowQueue_.Clear();
    if (!lighting_.shadows) return;
    const Camera& cam = *Camera::main();
    // The slice of the main camera's view that gets shadows, as eight world-space corners.
    const float nearPlane = std::max(cam.nearClipPlane, 1e-3f);
    // A shadow distance of 80 at the Medium scale of 0.7 ends the slice at 56, or at the camera's
    // far plane if that is nearer. The extra 0.1 keeps the slice from collapsing when the near
    // plane lies beyond that.
    const float farPlane = std::max(nearPlane + 0.1f, std::min(cam.farClipPlane, RenderSettings::shadowDistance * quality_.shadowDistanceScale));
    const float aspect = cam.aspect();
    // Rebuilt instead of taken from the camera, because the slice has its own near and far planes.
    const Matrix4x4 proj = cam.orthographic
                               ? Matrix4x4::Ortho(-cam.orthographicSize * aspect, cam.orthographicSize * aspect,
                                                  -cam.orthographicSize, cam.orthographicSize, nearPlane, farPlane)
                               : Matrix4x4::Perspective(Mathf::Clamp(cam.fieldOfView, 1e-3f, 179.0f), aspect, nearPlane, farPlane);
    const Matrix4x4 sliceViewProjection = proj * cam.worldToCameraMatrix();
    const Matrix4x4 inv = sliceViewProjection.inverse();
    Vector3 corners[8];
    Vector3 centre = Vector3::zero();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on x, y and z: i = 5 gives (1, -1, 1).
        corners[i] = inv.MultiplyPoint({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
        centre += corners[i];
    }
    centre /= 8.0f;
    // A sphere around the slice keeps the map the same size as the camera turns; snapping its
    // centre to whole shadow-map texels stops the edges crawling as the camera moves.
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
    // Rounding up absorbs small floating-point changes in the radius as the camera moves, which
    // would otherwise alter the texel size and undo the snapping.
    radius = std::ceil(radius);
    // When the light is almost vertical, the usual up vector is nearly parallel to it and cannot
    // fix the rotation, so forward takes its place.
    const Quaternion rot = Quaternion::LookRotation(lighting_.lightDirection,
                                                    std::fabs(lighting_.lightDirection.y) > 0.99f ? Vector3::forward() : Vector3::up());
    const Vector3 right = rot * Vector3::right(), up = rot * Vector3::up();
    const float texel = 2.0f * radius / static_cast<float>(GlRenderer::kShadowMapSize);
    const float a = Vector3::Dot(centre, right), b = Vector3::Dot(centre, up);
    // Moves the centre down to a texel boundary along both map axes. With a texel of 0.1 and a =
    // 3.27, the floor gives 3.2, so the centre shifts by -0.07 along right.
    centre += right * (std::floor(a / texel) * texel - a) + up * (std::floor(b / texel) * texel - b);
    // Casters up to this far towards the sun still reach into the view (tall buildings behind).
    const float reach = radius + 150.0f;
    const Matrix4x4 view = Matrix4x4::View(centre - lighting_.lightDirection * reach, rot);
    // The depth range runs from the light's eye to the far side of the sphere. For a radius of 60
    // the eye sits 210 back and the box is 270 deep, so the sphere fills depths 150 to 270 and the
    // first 150 is room for casters.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, reach + radius);
    lighting_.lightViewProjection = ortho * view;

    // Casters must be in the light's box, and not beyond a side or the near plane of the view
    // where the light goes on away from that plane: their shadows would fall away from the view
    // too (most cars behind the camera). Those planes come first, as they turn most casters away.
    const Frustum slice(sliceViewProjection);
    // Room for at most five planes of the view slice plus the six of the light's box.
    std::array<Plane, 11> casterPlanes;
    size_t planeCount = 0;
    // For a level camera and a light pointing straight down, the bottom plane is kept, since
    // things below the view cast further down. The top plane is dropped, since things above it can
    // still cast into the view.
    for (Frustum::Side side : {Frustum::Left, Frustum::Right, Frustum::Bottom, Frustum::Top, Frustum::Near})
        if (Vector3::Dot(slice.planes[side].normal, lighting_.lightDirection) <= 0)
            casterPlanes[planeCount++] = slice.planes[side];
    for (const Plane& p : Frustum(lighting_.lightViewProjection).planes) casterPlanes[planeCount++] = p;
    const auto castsIntoView = [&](const Bounds& b) {
        for (size_t k = 0; k < planeCount; ++k)
            if (Frustum::IsOutside(casterPlanes[k], b)) return false;
        return true;
    };
    const auto& all = Renderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        const Renderer* r = all[i];
        if (r->kind() != RendererKind::Mesh || !r->castShadows) continue;
        if (!castsIntoView(bounds_[i])) continue;
        // The view only serves to order transparent items, and a queue grouped by mesh alone has
        // none, so a default one is enough.
        shadowQueue_.AddMesh(*static_cast<const MeshRenderer*>(r), EffectView{});
    }
    shadowQueue_.Finish();
    stats_.shadowCasters = shadowQueue_.meshRendererCount();
    stats_.draws += static_cast<int>(shadowQueue_.opaque.size());
    if (gl_ && !skipDrawing) gl_->DrawShadowMap(shadowQueue_, lighting_.lightViewProjection);
}

void RenderSystem::DrawCameraView(Camera& camera) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    const Frustum frustum(projection * view);
    const EffectView effectView = ViewOf(camera);
    const Vector3 eye = effectView.position;

    // Asked exactly once per camera and frame, because the call also advances the camera's frame
    // counter.
    const bool redraw = !ShowsKeptPicture(camera);

    queue_.Clear();
    // The lower graphics levels leave out what is far from a perspective camera.
    const float reach = camera.orthographic ? 0.0f : quality_.drawDistance;
    const float reachSquared = reach * reach;
    // Extents are half sizes, so the test below multiplies their squared length by 4 to get the
    // squared full diagonal. Extents of (1, 2, 2) give 9 * 4 = 36, a diagonal of 6. Zero or less
    // turns the test off.
    const float smallest = camera.smallestDrawnSize, smallestSquared = smallest * smallest;
    const auto& all = Renderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        if (!camera.DrawsLayer(r->gameObject()->layer) || !frustum.TestAABB(bounds_[i])) continue;
        if (reach > 0 && bounds_[i].SqrDistance(eye) > reachSquared) continue;
        if (smallest > 0 && bounds_[i].extents.sqrMagnitude() * 4.0f < smallestSquared) continue;
        // Render clears the flag at the start of the frame, so a renderer seen by several cameras
        // counts once.
        if (!r->visible_) ++stats_.visibleRenderers;
        r->visible_ = true;  // in view even while an older picture of it shows
        if (!redraw) continue;
        if (r->kind() == RendererKind::Mesh) queue_.AddMesh(*static_cast<MeshRenderer*>(r), effectView);
        else queue_.AddEffect(*static_cast<EffectRenderer*>(r), effectView);
    }
    // From here on the work belongs to a real redraw, so a reused picture adds nothing to the
    // batch, triangle or draw counts.
    if (!redraw) return;
    queue_.Finish();
    stats_.batches += static_cast<int>(queue_.opaque.size() + queue_.transparent.size());
    stats_.instances += static_cast<int>(queue_.instances.size());
    stats_.triangles += queue_.triangleCount();
    // The sky takes one draw of its own, on top of one for each batch.
    stats_.draws += (camera.clearFlags == CameraClearFlags::Skybox ? 1 : 0) +
                    static_cast<int>(queue_.opaque.size() + queue_.transparent.size() + queue_.effects.size());

    if (!gl_ || skipDrawing) return;
    CameraView cv;
    cv.view = view;
    cv.projection = projection;
    cv.position = eye;
    cv.pixelRect = camera.pixelRect();
    cv.clearFlags = camera.clearFlags;
    cv.backgroundColor = camera.backgroundColor;
    gl_->DrawCamera(cv, queue_, lighting_);
    // Stored under the camera's instance id, the key ShowsKeptPicture uses to find it in later
    // frames.
    if (KeepsPictures(camera)) gl_->KeepPicture(camera.GetInstanceID(), cv.pixelRect);
}

// With redrawEvery at 3, a redraw sets the counter to 1, the next two frames reuse the picture and
// raise it to 2 and 3, and the frame after that redraws. A counter of 0 forces a redraw, as does a
// failed ShowPicture. When nothing is being drawn the picture is not requested, but the same
// rhythm of frames is kept.
bool RenderSystem::ShowsKeptPicture(Camera& camera) {
    if (KeepsPictures(camera) && camera.framesSinceDrawn_ > 0 && camera.framesSinceDrawn_ < camera.redrawEvery &&
        (!gl_ || skipDrawing || gl_->ShowPicture(camera.GetInstanceID(), camera.pixelRect()))) {
        ++camera.framesSinceDrawn_;
        return true;
    }
    camera.framesSinceDrawn_ = 1;
    return false;
}

void RenderSystem::DrawOverlay() {
    if (!overlay.enabled) return;
    Engine& engine = Engine::Get();
    // The physics figure needs the engine to time its frames; it costs two clock reads a step.
    engine.measureFrameStats = true;
    FrameOverlayStats s;
    // Unscaled time, so slowing or pausing the game does not distort the frame time shown.
    s.frameMs = Time::unscaledDeltaTime * 1000.0f;
    s.physicsMs = static_cast<float>(engine.lastFrameStats().physicsSeconds * 1000.0);
    s.renderMs = lastRenderMs_;
    s.objects = engine.liveObjectCount();
    s.renderers = stats_.renderers;
    s.visible = stats_.visibleRenderers;
    s.drawCalls = stats_.drawCalls;
    s.triangles = stats_.triangles;
    overlay.Draw(s, Viewport::width(), Viewport::height());
}

void RenderSystem::Render() {
    // Timed only while the overlay shows it; it reports the previous frame's figure.
    const bool timing = overlay.enabled;
    const auto started = timing ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    const int lastDrawCalls = stats_.drawCalls;
    stats_ = RenderStats{};
    stats_.drawCalls = lastDrawCalls;  // the overlay shows last frame's count
    const auto& all = Renderer::All();

    const float dt = Time::deltaTime;
    // Effects advance before the bounds are taken, so culling sees the geometry that will be drawn
    // this frame.
    for (Renderer* r : all)
        if (r->kind() != RendererKind::Mesh) static_cast<EffectRenderer*>(r)->Advance(dt);

    bounds_.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->visible_ = false;
        bounds_[i] = all[i]->bounds();
    }
    stats_.renderers = static_cast<int>(all.size());

    // Read once here, so a level changed during the frame cannot give the shadow pass and the
    // cameras different settings.
    quality_ = QualitySettings::current();
    const bool drawing = gl_ && !skipDrawing;
    if (drawing) gl_->BeginFrame(Viewport::width(), Viewport::height(), quality_.renderScale);
    if (drawWorld) {
        GatherCameras();
        stats_.cameras = static_cast<int>(cameras_.size());
        PrepareLighting();
        // Must come after PrepareLighting, whose shadow flag and light direction it uses, and
        // before the cameras, which are given the light matrix it stores.
        BuildShadowMap();
        for (Camera* camera : cameras_) DrawCameraView(*camera);
    }
    // The 3D view may have a lower resolution than the window, so it is resolved before the UI is
    // drawn over it at full resolution.
    if (drawing) gl_->ResolveScene();

    DrawOverlay();
    stats_.uiTriangles = UiBatch::TriangleCount();
    stats_.draws += static_cast<int>(UiBatch::Commands().size());
    if (drawing) {
        gl_->DrawUi(UiBatch::Vertices(), UiBatch::Commands());
        gl_->EndFrame();
        stats_.drawCalls = gl_->drawCalls();
    } else {
        stats_.drawCalls = 0;
    }
    // Cleared even when nothing was drawn; otherwise a headless run would pile up UI geometry
    // frame after frame.
    UiBatch::Clear();

    // Handled after the UI has been drawn and the frame ended, so the request comes when the whole
    // picture is complete.
    const std::string request = Screenshot::TakeRequest();
    if (!request.empty()) Screenshot::SaveScreenshot(request);
    if (timing)
        lastRenderMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Without a GL renderer it returns false and leaves the three outputs untouched.
bool RenderSystem::CaptureFrame(std::vector<Color32>& pixels, int& width, int& height) const {
    if (!gl_) return false;
    return gl_->ReadPixels(pixels, width, height);
}
