/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable adds a camera to the shared list, OnDisable and the destructor take it out, and main()
 * picks from it. The conversions form a chain: pixelRect gives the aspect, the aspect feeds the
 * projection, and the projection times the view matrix is used forwards for points and inverted
 * for rays. Nothing is cached, so a changed field or window size takes effect on the next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/math/Mathf.h"
#include "platform/render/Viewport.h"

namespace {
// Never destroyed: components held by other statics may leave it during exit.
std::vector<Camera*>& Registry() {
    static auto* all = new std::vector<Camera*>();
    return *all;
}
}  // namespace

void Camera::OnEnable() {
    framesSinceDrawn_ = 0;  // what it showed before it was disabled is out of date
    // Keeps a camera from being listed twice if it is enabled again without a disable in between.
    if (listed_) return;
    Registry().push_back(this);
    listed_ = true;
}

void Camera::OnDisable() { Unlist(); }

// Reached from both OnDisable and the destructor; the flag makes the second call do nothing.
// Removal keeps the order of the others, which main() relies on for its fallback.
void Camera::Unlist() {
    if (!listed_) return;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

// If several cameras carry the tag, the one enabled first wins.
Camera* Camera::main() {
    const auto& all = Registry();
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Viewport::width()), h = static_cast<float>(Viewport::height());
    // The edges are clamped, not the size, so a rect hanging off the screen is cut: x from -0.25
    // to 0.5 on a width of 800 gives pixels 0 to 400. A rect wholly outside comes out empty.
    const float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
    const float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rect counts as square, which avoids dividing by zero and keeps the projection
    // invertible.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    // Guard against planes a designer left crossed or at zero: the matrix would be singular.
    const float n = std::max(nearClipPlane, 1e-4f);
    // Built on the corrected near plane, so crossed planes still come out in order: near 5 and far
    // 1 give 5 and 5.001.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float s = std::max(orthographicSize, 1e-4f);
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, n, f);
    }
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded, so the angle is kept
    // inside that range.
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Vector4 clip = viewProjectionMatrix() * Vector4(worldPoint, 1.0f);
    // The depth comes from view space rather than from the clip position, because projected z is
    // not a distance. The view looks down -z, hence the minus sign in the result.
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    // z < 0 means behind the camera (x and y then come out mirrored, as from any projection).
    float w = clip.w;
    // A point in the camera's own plane has w near 0. Keeping the sign while pushing it away from
    // zero gives huge but finite coordinates on the right side.
    if (std::fabs(w) < 1e-12f) w = w < 0.0f ? -1e-12f : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    const Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    const Rect r = pixelRect();
    // Undoes ViewportToScreenPoint; an empty rect gives 0 instead of a division by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Ray Camera::ViewportPointToRay(Vector3 p) const {
    // The point is unprojected at both ends of the depth range, -1 and 1, and the ray joins the
    // two. It therefore starts on the near plane, not at the camera, and works for both
    // projections; p.z is ignored.
    const Matrix4x4 inv = viewProjectionMatrix().inverse();
    const float x = p.x * 2.0f - 1.0f, y = p.y * 2.0f - 1.0f;
    const Vector3 nearPoint = inv.MultiplyPoint({x, y, -1.0f});
    const Vector3 farPoint = inv.MultiplyPoint({x, y, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const { return ViewportPointToRay(ScreenToViewportPoint(screenPoint)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    // Along the viewport ray to the plane at distance z in front of the camera.
    const Ray ray = ViewportPointToRay(p);
    const Vector3 forward = transform()->forward();
    const Vector3 eye = transform()->position();
    const float along = Vector3::Dot(ray.direction, forward);
    const float startDepth = Vector3::Dot(ray.origin - eye, forward);
    // A ray parallel to the wanted plane never meets it, so its start is returned.
    if (std::fabs(along) < 1e-8f) return ray.origin;
    // The ray already starts startDepth in front of the camera, so only the rest is travelled,
    // lengthened by the slant: for depth 10, a start at 0.3 and a unit direction with along 0.5
    // that is 19.4.
    return ray.GetPoint((p.z - startDepth) / along);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

void Camera::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t("fieldOfView", fieldOfView);
    t("nearClipPlane", nearClipPlane);
    t("farClipPlane", farClipPlane);
    t("orthographic", orthographic);
    t("depth", depth);
    // Worked out from main() when asked, so it can change when another camera is enabled or
    // disabled.
    t.Show("isMain", [this] { return main() == this; });
    t.Copied(orthographicSize);
    t.Copied(clearFlags);
    t.Copied(backgroundColor);
    t.Copied(rect);
    t.Copied(cullingMask);
    t.Copied(smallestDrawnSize);
    t.Copied(redrawEvery);
}
