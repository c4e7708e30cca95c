#pragma once
// A view into the scene. Every active and enabled camera draws each frame, lowest depth first,
// into its viewport rect; a disabled camera draws nothing and does not count for visibility.
//
// Screen points are in pixels of the Viewport with the origin at its bottom-left (like UiBatch);
// viewport points are 0..1 across the camera's rect. The z of a screen or viewport point is the
// distance in world units in front of the camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Frustum.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
    TT_COMPONENT(Camera)
    void ListFields(FieldTable& t) override;
    Camera() = default;
    ~Camera() override { Unlist(); }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0.0f;             // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f);
    Rect rect = Rect(0, 0, 1, 1);   // normalised viewport on the screen
    unsigned cullingMask = ~0u;     // bit n draws objects on layer n
    // Renderers whose bounds measure less than this across (world units, corner to corner) are
    // left out of this camera: a map seen from high up skips people, wheels and small props.
    float smallestDrawnSize = 0.0f;
    // Above 1: the view is drawn every Nth frame and its picture shown again in between (a map
    // whose city barely changes). A camera that clears only depth, or nothing, keeps what lies
    // under it, so it is drawn every frame whatever this says.
    int redrawEvery = 1;

    // The enabled camera tagged "MainCamera", else the first enabled one, else null.
    static Camera* main();
    // Every active and enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum(viewProjectionMatrix()); }
    bool DrawsLayer(int layer) const { return layer < 0 || layer > 31 || ((cullingMask >> layer) & 1u) != 0; }

    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    void Unlist();
    bool listed_ = false;
    int framesSinceDrawn_ = 0;  // counts up to redrawEvery; 0 also while there is no picture to show
};
