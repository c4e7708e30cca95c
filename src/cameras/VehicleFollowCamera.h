#pragma once
// A camera rig that chases one vehicle in one of six views: a damped chase view (swinging in
// front of the vehicle while it reverses, tilting into slides, widening with speed, orbited by
// drag, mouse or stick, pulled in front of walls, kicked by hits), the hood and wheel mounts, a
// roadside camera, a cinematic camera and a top-down view. The rig object carries this
// component, a child `pivot` takes the kick, and the Camera sits below it.
//
// RTC_Camera (the tank) and BCC_Camera (the bike) differ only in what they follow.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Camera;
class Rigidbody;
class HoodCamera;
class WheelCamera;
class FixedCamera;
class CinematicCamera;
class TouchRegionInput;
class CameraOrbitInput;
struct Collision;

enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };

class VehicleFollowCamera : public Behaviour {
public:
    void ListFields(FieldTable& t) override;
    // Raised with the rig's object each time a rig is enabled.
    static inline EventList<GameObject*> OnCameraSpawned;

    bool isRendering = true;
    Ref<Rigidbody> playerRigid;
    float playerSpeed = 0;  // km/h, smoothed, negative while reversing
    Vector3 playerVelocity;  // in the target's own axes
    Ref<Camera> thisCam;
    Ref<Transform> pivot;
    CameraMode cameraMode = CameraMode::TPS, lastCameraMode = CameraMode::TPS;

    bool useTopCameraMode = false;
    bool useHoodCameraMode = true;
    bool useOrbitInTPSCameraMode = true;
    bool useOrbitInHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useCinematicCameraMode = true;
    bool useOrthoForTopCamera = false;
    bool useOcclusion = true;
    int occlusionLayerMask = ~0;
    bool useAutoChangeCamera = false;
    float autoChangeCameraTimer = 0;

    Vector3 topCameraAngle{45, 45, 0};
    float distanceOffset = 0;
    float maximumZDistanceOffset = 10;
    float topCameraDistance = 100;
    Vector3 targetPosition;
    int direction = 1, lastDirection = 1;

    float TPSDistance = 6;
    float TPSHeight = 2;
    float TPSRotationDamping = 5;
    float TPSTiltMaximum = 15;
    float TPSTiltMultiplier = 2;
    float TPSTiltAngle = 0;
    float TPSYawAngle = 0;
    float TPSPitchAngle = 7;
    float TPSOffsetX = 0, TPSOffsetY = 0.5f;
    bool TPSAutoFocus = true;
    bool TPSAutoReverse = true;
    bool TPSCollision = true;
    Vector3 TPSOffset{0, 0, 0.25f};
    Vector3 TPSStartRotation;

    float targetFieldOfView = 60;
    float TPSMinimumFOV = 50, TPSMaximumFOV = 70;
    float hoodCameraFOV = 60, wheelCameraFOV = 60;
    float minimumOrtSize = 10, maximumOrtSize = 20;
    int cameraSwitchCount = 0;

    Ref<HoodCamera> hoodCam;
    Ref<WheelCamera> wheelCam;
    Ref<FixedCamera> fixedCam;
    Ref<CinematicCamera> cinematicCam;

    Vector3 collisionVector, collisionPos;
    Quaternion collisionRot;
    Quaternion orbitRotation;
    float orbitX = 0, orbitY = 0;
    float minOrbitY = -20, maxOrbitY = 80;
    float orbitXSpeed = 50, orbitYSpeed = 50;
    float orbitSmooth = 10;
    bool orbitReset = false;
    float orbitResetTimer = 0;
    float oldOrbitX = 0, oldOrbitY = 0;
    Quaternion currentRotation, wantedRotation;

    // A thumb on the screen and the right stick orbit the chase view too: a drag region read
    // as a pointer's drag in pixels, or a look region's scaled delta.
    Ref<CameraOrbitInput> dragRegion;
    Ref<TouchRegionInput> lookRegion;
    float stickSpeed = 120;  // degrees per second at full "Look X/Y"

    void SetTarget(GameObject* vehicle);
    void RemoveTarget();
    void ChangeCamera();
    void ChangeCamera(int mode);
    void ToggleCamera(bool state) { isRendering = state; }
    // A drag in screen pixels (a pointer event's delta), and one already scaled (a look region's).
    void OnDrag(Vector2 pointerDelta);
    void OnDrag(float x, float y);
    void Collision(const ::Collision& collision);
    void AutoFocus();
    void AutoFocus(const Bounds& bounds);
    void AutoFocus(const Bounds& b1, const Bounds& b2);
    void AutoFocus(const Bounds& b1, const Bounds& b2, const Bounds& b3);

    // "Camera Direction": where the player looks, level at the middle of the orbit (the chase
    // view itself looks down on the vehicle). Aim code follows it.
    Transform* aimDirection() const { return aimDirection_.Get(); }

    // The followed vehicle's object, or null.
    virtual GameObject* targetObject() const = 0;
    bool hasTarget() const { return targetObject() != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

protected:
    // Takes the variant's controller from the object (false and cleared when it has none).
    virtual bool TakeTarget(GameObject* vehicle) = 0;
    // Signed speed in km/h, and +1 forward or -1 reverse.
    virtual float TargetSpeed() const = 0;
    virtual int TargetDirection() const = 0;
    // What the view chases: where the vehicle is and where it heads (its object unless said).
    virtual Transform* followed() const;

private:
    void TargetSetup();
    void ResetCamera();
    bool ModeAvailable(CameraMode mode) const;
    void ReadInputs();
    void TPS();
    void Orbit();
    void Hood();
    void Wheel();
    void Fixed();
    void Cinematic();
    void Top();
    void PullInFrontOfOccluders();
    bool TargetHidden() const;
    void Mount(Transform* mount, float fieldOfView);
    Routine FitSize(float seconds, float distance, float height);
    void StartFit(float seconds, float distance, float height);

    void UpdateAimDirection();

    Ref<Transform> aimDirection_;
    float sinceTarget_ = 0;  // the heading snaps for the first second after each new target
    CoroutineHandle fitting_{};
};
