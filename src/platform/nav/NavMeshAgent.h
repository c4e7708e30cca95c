#pragma once
// Moves its object along the navigation mesh towards a destination.
//
// The agent does its own work in its frame update: a destination set before that update is
// planned there (pathPending() is true until then), then the agent steers along the path's
// corners with its speed and acceleration, slides along the mesh edges, and writes its
// object's position (and heading) when updatePosition (updateRotation) is on. Agents do not
// avoid each other. Moving the object's position from outside while updatePosition is on
// counts as a Warp.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMesh.h"

class dtPathCorridor;

class NavMeshAgent final : public Behaviour {
    TT_COMPONENT(NavMeshAgent)
    void ListFields(FieldTable& t) override;
  private:
    // The sizes and rates as used in a step; the initial values are the defaults a bad
    // (NaN, infinite or negative) setting falls back to.
    struct Settings {
        float speed = 3.5f;
        float acceleration = 8.0f;
        float angularSpeed = 120.0f;
        float stoppingDistance = 0.0f;
        float radius = 0.4f;
        float height = 1.8f;
    };

  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = Settings{}.speed;                        // top speed, m/s (3.5)
    float acceleration = Settings{}.acceleration;          // m/s², speeding up and braking (8)
    float angularSpeed = Settings{}.angularSpeed;          // turning, degrees/s (120)
    float stoppingDistance = Settings{}.stoppingDistance;  // stops this far from the destination (0)
    float radius = Settings{}.radius;                      // 0.4 m, as the mesh is built for
    float height = Settings{}.height;                      // 1.8 m
    float baseOffset = 0.0f;                               // the object's pivot sits this far above the mesh
    bool updatePosition = true;                            // the agent moves its object
    bool updateRotation = true;                            // the agent turns its object to face its travel
    bool updateUpAxis = true;  // when turning, keep the object's up on the mesh's up (world up)
    bool autoBraking = true;   // slows down so it stops at the destination
    int areaMask = NavMesh::AllAreas;
    // Steps once every this many frames, with the time of those frames together: agents far
    // from the camera think less often. Agents share the step frames out between them.
    int updateEvery = 1;

    // False (logged) when the agent is off the mesh or the point is nowhere near the mesh.
    bool SetDestination(Vector3 target);
    // Where the agent is heading (on the mesh); its own position when it has no path.
    Vector3 destination() const;
    Vector3 velocity() const { return velocity_; }
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    // Where the agent puts its object's pivot: its point on the mesh plus baseOffset.
    Vector3 nextPosition() const;
    // Along the path (past the next 16 corners, the straight line to the end); 0 without a
    // path, infinity while the first path is still pending.
    float remainingDistance() const;
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    bool isStopped() const { return isStopped_; }
    // A stopped agent brakes and keeps its path; resuming carries on along it.
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    void ResetPath();
    // Puts the agent on the mesh at the nearest point to position; drops its path.
    bool Warp(Vector3 position);
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Step(float dt);
    friend class NavMesh;  // puts agents on a rebuilt mesh
    void OnNavMeshChanged();
    bool Place(const Vector3& feet);
    void DropPath();
    bool RequestPath(const Vector3& target);
    void PlanPath();
    void RefreshCorners(const Settings& s);
    Vector3 Steer(const Settings& s);
    void Move(const Settings& s, float dt);
    // The heading after this step's turn; false when it stays as it is.
    bool Turn(const Settings& s, float dt, Quaternion& facing) const;
    void WriteTransform();
    void Acknowledge();  // the object's current position is where the agent believes it is
    Settings Sanitised();
    Vector3 FeetOfTransform() const;
    Vector3 Lift() const;  // from the mesh up to the object's pivot
    void WarnOnce(unsigned flag, const char* message, const Vector3* at = nullptr);

    std::unique_ptr<dtPathCorridor> corridor_;
    int meshVersion_ = -1;
    bool onMesh_ = false;
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool isStopped_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    Vector3 position_;  // on the mesh
    Vector3 target_;    // requested destination, on the mesh
    std::uint32_t targetPoly_ = 0;
    Vector3 velocity_;
    Vector3 desiredVelocity_;
    float remaining_ = 0;
    float topologyTimer_ = 0;
    // The next corners of the path from position_, and whether the last one is the end.
    static constexpr int kMaxCorners = 16;
    Vector3 corners_[kMaxCorners];
    int cornerCount_ = 0;
    bool cornersReachEnd_ = false;
    // Where the object was when the agent last moved it or took note of it.
    Vector3 writtenPosition_;
    unsigned writtenChange_ = 0;
    bool synced_ = false;
    unsigned warned_ = 0;
    int phase_ = 0;        // which frames of an updateEvery cycle this agent steps on
    float heldTime_ = 0;  // frame time not stepped yet
};
