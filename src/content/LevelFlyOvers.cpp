#include "content/LevelFlyOvers.h"

#include <limits>

#include "cameras/CameraFOVLerp.h"
#include "cameras/FlyOverCamera.h"
#include "gameplay/WatchThePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/path/PathCreator.h"
#include "platform/path/VertexPath.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kClearance = 3.0f;  // the lens keeps this far from walls, roofs and leaves
constexpr float kSampleStep = 1.0f;
constexpr float kLiftStep = 2.0f;
constexpr int kMaxLifts = 40;

// How many samples of the curve through the points come too close to the city; `worst` is
// the control point nearest the first of them.
int BlockedSamples(const std::vector<Vector3>& points, const City& city, size_t* worst = nullptr) {
    VertexPath path;
    path.Build(points, PathSettings{});
    int blocked = 0;
    const float length = path.length();
    for (float d = 0;; d += kSampleStep) {
        const Vector3 p = path.GetPointAtDistance(std::min(d, length), EndOfPathInstruction::Stop);
        if (!city.IsClear(p, kClearance)) {
            if (blocked++ == 0 && worst) {
                float best = std::numeric_limits<float>::max();
                for (size_t i = 0; i < points.size(); ++i)
                    if (float s = (points[i] - p).sqrMagnitude(); s < best) best = s, *worst = i;
            }
        }
        if (d >= length) break;
    }
    return blocked;
}

// Lifts the control point nearest a blocked stretch until the whole flight is clear.
std::vector<Vector3> Cleared(std::vector<Vector3> points, const City& city, const std::string& name) {
    for (int lift = 0; lift < kMaxLifts; ++lift) {
        size_t worst = 0;
        if (BlockedSamples(points, city, &worst) == 0) return points;
        points[worst].y += kLiftStep;
    }
    Debug::LogWarning(name + ": no clear flight found; the camera may pass through the city");
    return points;
}

// A cutscene camera flying the points, looking from one spot to another; hidden until a level plays it.
GameObject* FlyOver(const std::string& name, std::vector<Vector3> points, Vector3 lookFrom, Vector3 lookTo,
                    float seconds, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    auto* camera = GameObject::Create("Camera", go->transform());
    auto* lens = camera->AddComponent<Camera>();
    lens->depth = 5;  // over the player's camera while it plays
    lens->farClipPlane = 600;
    auto* path = go->AddComponent<PathCreator>();  // on the still parent: the path must not ride the camera
    path->SetPoints(std::move(points));
    // Each fly-over opens with a zoom-in.
    auto* zoom = camera->AddComponent<CameraFOVLerp>();
    zoom->targetCamera = Ref<Camera>(lens);
    zoom->targetFOV = lens->fieldOfView;
    auto* flight = camera->AddComponent<FlyOverCamera>();
    flight->path = Ref<PathCreator>(path);
    flight->lookFrom = lookFrom;
    flight->lookTo = lookTo;
    flight->duration = seconds;
    go->SetActive(false);
    return go;
}
}  // namespace

GameObject* OpeningFlyOver(const City& city, const CityPoint& start, Vector3 focus, float seconds, Transform* parent) {
    const Vector3 up(0, 1, 0);
    const Vector3 back = start.rotation * Vector3::back();
    const Vector3 across = Vector3::Cross(up, focus - start.position).normalized() * 18;
    // Land behind the player where there is room; a start against a wall lands beside it instead.
    Vector3 landing = start.position + back * 7 + up * 3.5f;
    for (Vector3 offset : {back * 7, back * 3, -back * 4, across * 0.3f, -across * 0.3f}) {
        const Vector3 at = start.position + offset + up * 3.5f;
        if (city.IsClear(at, kClearance)) {
            landing = at;
            break;
        }
    }
    std::vector<Vector3> points{focus + up * 45 - back * 20, Vector3::Lerp(start.position, focus, 0.5f) + up * 24 + across,
                                landing};
    return FlyOver("OpeningCutscene", Cleared(std::move(points), city, "OpeningCutscene"), focus,
                   start.position + up * 1.5f, seconds, parent);
}

GameObject* ClosingFlyOver(const City& city, Vector3 focus, float seconds, Transform* parent) {
    auto ring = [&](float radius, float startAngle) {
        std::vector<Vector3> points;
        for (int k = 0; k <= 4; ++k) {
            const float a = startAngle + Mathf::PI * static_cast<float>(k) / 4;
            points.push_back(focus + Vector3(Mathf::Cos(a) * radius, 6 + 2.0f * static_cast<float>(k), Mathf::Sin(a) * radius));
        }
        return points;
    };
    // The widest half turn that misses everything; in a narrow street, the one that misses most.
    std::vector<Vector3> best = ring(16, 0);
    int fewest = std::numeric_limits<int>::max();
    for (float radius : {16.0f, 12.0f, 8.0f}) {
        for (int turn = 0; turn < 8 && fewest > 0; ++turn) {
            auto candidate = ring(radius, Mathf::PI * static_cast<float>(turn) / 4);
            if (int blocked = BlockedSamples(candidate, city); blocked < fewest) {
                fewest = blocked;
                best = std::move(candidate);
            }
        }
        if (fewest == 0) break;
    }
    const Vector3 look = focus + Vector3(0, 1.5f, 0);
    GameObject* closing = FlyOver("ClosingCutscene", Cleared(std::move(best), city, "ClosingCutscene"), look, look, seconds,
                                  parent);
    closing->AddComponent<WatchThePlayer>()->flight =
        Ref<FlyOverCamera>(closing->transform()->Find("Camera")->gameObject()->GetComponent<FlyOverCamera>());
    return closing;
}
