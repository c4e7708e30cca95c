/*
 * Moves a game object along the navigation mesh, with a Detour path corridor holding its polygon
 * and route. SetDestination records a snapped goal, and the next Step plans the path, steers
 * towards the next corner, moves within the corridor and writes the transform. The agent's own
 * position_ is at the feet on the mesh; the object sits above it by Lift(). A mesh version number
 * tells when stored polygon references are out of date, and a remembered transform position and
 * change count tell when other code has moved the object.
 */
#include "platform/nav/NavMeshAgent.h"

#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMeshWorld.h"

// Detour can be built with 64-bit polygon references, which would be cut short when stored, so
// such a build must fail here.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "the agent stores polygon references as 32 bits");

namespace {
// Short cuts through the corridor are looked for this often and this far ahead (in radii).
constexpr float kTopologyInterval = 0.5f;
// With a radius of 0.4 the look-ahead is 12 metres.
constexpr float kVisibilityRadii = 30.0f;
// Detour drops a corner closer than 1 cm, so that is "at the end".
constexpr float kArrivalDistance = 0.01f;

// One bit per kind of warning, combined in warned_, so the values must stay distinct powers of
// two.
enum Warning : unsigned {
    kWarnOffMesh = 1,
    kWarnNotPlaced = 2,
    kWarnBadInput = 4,
    kWarnBadSettings = 8,
    kWarnNoDestination = 16,
};

NavMeshWorld& World() {
    return NavMeshWorld::Get();
}
}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    // The corridor needs its polygon buffer before any reset or setCorridor call.
    corridor_->init(kMaxPathPolys);
    // Consecutive agents get consecutive phases, so agents that skip frames do not all step on the
    // same one.
    static int agents = 0;
    phase_ = agents++;
}

// Defined here, where dtPathCorridor is a complete type, as unique_ptr needs when it deletes the
// corridor.
NavMeshAgent::~NavMeshAgent() = default;

// ---- settings and logging -------------------------------------------------

NavMeshAgent::Settings NavMeshAgent::Sanitised() {
    const Settings defaults;
    bool bad = false;
    // Replaces a negative, infinite or NaN value with its default and notes that it did. The
    // public fields are not changed, so a bad value is checked again on each call.
    auto distance = [&](float value, float fallback) {
        if (std::isfinite(value) && value >= 0) return value;
        bad = true;
        return fallback;
    };
    Settings s{distance(speed, defaults.speed),
               distance(acceleration, defaults.acceleration),
               distance(angularSpeed, defaults.angularSpeed),
               distance(stoppingDistance, defaults.stoppingDistance),
               distance(radius, defaults.radius),
               distance(height, defaults.height)};
    if (!std::isfinite(baseOffset)) bad = true;  // Lift() uses 0
    if (bad)
        WarnOnce(kWarnBadSettings,
                 "a speed, acceleration, angular speed, stopping distance, radius, height or base "
                 "offset is not a usable number; those use their defaults");
    return s;
}

// Logs once for each flag until its bit is cleared again: RequestPath clears the destination bit
// after a success, and Place clears the two placement bits.
void NavMeshAgent::WarnOnce(unsigned flag, const char* message, const Vector3* at) {
    if (warned_ & flag) return;  // before building any text: some callers come every frame
    warned_ |= flag;
    Debug::LogWarning("NavMeshAgent on '" + gameObject()->name + "': " + message +
                      (at ? " " + at->ToString() : std::string()));
}

// ---- lifecycle ---------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    DropPath();
    velocity_ = desiredVelocity_ = Vector3::zero();
    meshVersion_ = World().version();
    // If placing fails, the object's current position is recorded as known. Step then tries again
    // after the object has moved or the mesh has changed, not on every frame.
    if (!Place(FeetOfTransform())) {
        onMesh_ = false;
        Acknowledge();
        // Having no mesh at all is not worth a warning here, because a later Build will place the
        // agent.
        if (World().built())
            WarnOnce(kWarnNotPlaced, "not close enough to the navigation mesh to be placed on it");
    }
}

void NavMeshAgent::OnDisable() {
    DropPath();
    onMesh_ = false;
    // Time held back and the link to the transform are dropped, so nothing from before the pause
    // leaks into the first step after enabling.
    synced_ = false;
    velocity_ = desiredVelocity_ = Vector3::zero();
    heldTime_ = 0;
}

void NavMeshAgent::OnNavMeshChanged() {
    if (!isActiveAndEnabled()) return;  // OnEnable places it
    // These must be read before DropPath, which clears both flags.
    const bool wanted = hasPath_ || pathPending_;
    const Vector3 goal = target_;
    // Tests the raw onMesh_ flag because isOnNavMesh() is already false here: the version no
    // longer matches. The old position is still a good place to start looking.
    const Vector3 from = onMesh_ ? position_ : FeetOfTransform();
    DropPath();
    // Recorded before Place so that a failure counts as handled; otherwise each Step would come
    // back here.
    meshVersion_ = World().version();
    if (!Place(from)) {
        onMesh_ = false;
        velocity_ = desiredVelocity_ = Vector3::zero();
        if (World().built()) WarnOnce(kWarnNotPlaced, "not on the rebuilt navigation mesh");
        return;
    }
    // The goal is looked up again because its polygon reference belonged to the old mesh. Velocity
    // was kept, so the agent continues without a stop.
    if (wanted) RequestPath(goal);
}

// ---- commands -------------------------------------------------------------------

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!IsFinite(target)) {
        WarnOnce(kWarnBadInput, "ignored a destination or warp point that is not a number");
        return false;
    }
    // The mesh may have been replaced since the last step, so move over to it before judging
    // whether the agent is on it.
    if (meshVersion_ != World().version()) OnNavMeshChanged();
    if (!isOnNavMesh()) {
        WarnOnce(kWarnOffMesh, "SetDestination called while the agent is not on the navigation mesh");
        return false;
    }
    return RequestPath(target);
}

// Only records the goal; the search itself runs in PlanPath during the next Step. If the goal
// cannot be snapped to the mesh, the current path and target stay as they were. After a success
// the old path is still followed until the new one is planned.
bool NavMeshAgent::RequestPath(const Vector3& target) {
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!World().FindNearest(target, kEndpointExtents, World().Filter(areaMask), ref, onMesh)) {
        WarnOnce(kWarnNoDestination, "no navigation mesh near the destination", &target);
        return false;
    }
    warned_ &= ~kWarnNoDestination;
    target_ = onMesh;
    targetPoly_ = ref;
    pathPending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    DropPath();
    if (isOnNavMesh()) {
        float p[3];
        ToDetour(position_, p);
        // DropPath clears the flags and corners but not the corridor, so shrink that to the
        // polygon underfoot, which the next plan starts from.
        corridor_->reset(corridor_->getFirstPoly(), p);
    }
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshAgent on '" + gameObject()->name +
                          "': Warp needs an active, enabled agent");
        return false;
    }
    if (!IsFinite(position)) {
        WarnOnce(kWarnBadInput, "ignored a destination or warp point that is not a number");
        return false;
    }
    if (meshVersion_ != World().version()) OnNavMeshChanged();
    // Place changes nothing when it fails, so a refused warp leaves the agent walking its present
    // path. That is why DropPath comes after it.
    if (!Place(position)) {
        Debug::LogWarning("NavMeshAgent on '" + gameObject()->name + "': cannot warp to " +
                          position.ToString() + ", no navigation mesh there");
        return false;
    }
    DropPath();
    velocity_ = desiredVelocity_ = Vector3::zero();
    return true;
}

// ---- queries ----------------------------------------------------------------------

bool NavMeshAgent::isOnNavMesh() const {
    // After a mesh change the flag alone is out of date until OnNavMeshChanged has run, so the
    // version must match too.
    return onMesh_ && meshVersion_ == World().version();
}

Vector3 NavMeshAgent::destination() const {
    // While a path exists or is pending this is the snapped point on the mesh, which can differ
    // from the one passed to SetDestination.
    return (hasPath_ || pathPending_) ? target_ : nextPosition();
}

Vector3 NavMeshAgent::nextPosition() const {
    return onMesh_ ? position_ + Lift() : transform()->position();
}

float NavMeshAgent::remainingDistance() const {
    // With a new request pending on top of an existing path, this still reports the old path's
    // distance.
    if (hasPath_) return remaining_;
    return pathPending_ ? Mathf::Infinity : 0.0f;
}

// The inverse of nextPosition: an object at y = 1.0 with baseOffset 0.2 has its feet at y = 0.8.
Vector3 NavMeshAgent::FeetOfTransform() const {
    return transform()->position() - Lift();
}

Vector3 NavMeshAgent::Lift() const {
    return {0, std::isfinite(baseOffset) ? baseOffset : 0.0f, 0};
}

// ---- the frame step -----------------------------------------------------------------

void NavMeshAgent::Update() {
    // Skipped frames still add their time, so distance covered does not depend on updateEvery. At
    // 0.02 s a frame and updateEvery 4, each step gets 0.08 s.
    heldTime_ += Time::deltaTime;
    // With updateEvery 3 and phase 1 the agent steps on frames 2, 5, 8 and so on.
    if (updateEvery > 1 && (Time::frameCount + phase_) % updateEvery != 0) return;
    const float dt = heldTime_;
    heldTime_ = 0;
    Step(dt);
}

// The order matters: first adopt a new mesh, then notice outside moves, then plan, steer and move,
// and write the object last. Earlier stages may take the agent off the mesh, which ends the step.
void NavMeshAgent::Step(float dt) {
    if (meshVersion_ != World().version()) OnNavMeshChanged();
    if (updatePosition) {
        // Unsynced means that no position has been recorded since updatePosition was off, so the
        // agent's position wins over the object's. Once synced, the change count is a quick first
        // test, and a shift must also exceed 1 mm to count as a move.
        if (!synced_) {
            if (onMesh_)
                WriteTransform();
            else
                Acknowledge();
        } else if (transform()->changeCount() != writtenChange_ &&
                   (transform()->position() - writtenPosition_).sqrMagnitude() > 1e-6f) {
            // Someone moved the object: treat it as a warp to wherever it is now.
            if (Place(FeetOfTransform())) {
                // The path led from the old place, so it does not survive the jump.
                DropPath();
                velocity_ = Vector3::zero();
            } else {
                onMesh_ = false;
                // Accepts the new position so that the failed placement is not repeated on each
                // step while the object stays there.
                Acknowledge();
                WarnOnce(kWarnNotPlaced, "moved off the navigation mesh");
            }
        }
    } else {
        // Makes the first step after updatePosition is switched back on bring the object to the
        // agent.
        synced_ = false;
    }
    if (!isOnNavMesh()) return;
    if (pathPending_) PlanPath();  // also while paused, so pathPending settles
    // Move divides by dt, so a zero step must stop here; the negated form also catches NaN.
    if (!(dt > 0)) return;

    const Settings s = Sanitised();
    if (hasPath_) {
        topologyTimer_ += dt;
        if (topologyTimer_ >= kTopologyInterval) {
            // Optimising the topology runs a small search, so it is done at intervals rather than
            // on each step.
            topologyTimer_ = 0;
            const dtQueryFilter filter = World().Filter(areaMask);
            corridor_->optimizePathTopology(World().query(), &filter);
        }
    }
    // A stopped agent keeps its path and slows down at its normal acceleration, because just the
    // wanted velocity becomes zero.
    desiredVelocity_ = (hasPath_ && !isStopped_) ? Steer(s) : Vector3::zero();
    Move(s, dt);
    if (hasPath_) {
        // Corners and remaining distance still describe the position before the move, so renew
        // them before testing for arrival.
        RefreshCorners(s);
        if (cornersReachEnd_ && remaining_ <= Mathf::Max(s.stoppingDistance, kArrivalDistance))
            velocity_ = Vector3::zero();  // arrived
    }
    // One write of the object a step, and none when nothing moved: every write touches the
    // whole hierarchy below it (a humanoid's bones and parts).
    Quaternion facing;
    // The value of facing is valid just when Turn returns true.
    const bool turned = updateRotation && Turn(s, dt, facing);
    const bool moved = updatePosition && transform()->position() != nextPosition();
    if (moved && turned) transform()->SetPositionAndRotation(nextPosition(), facing);
    else if (moved) transform()->SetPosition(nextPosition());
    else if (turned) transform()->SetRotation(facing);
    // Records the agent's own write, which would otherwise look like an outside move on the next
    // step.
    if (updatePosition) Acknowledge();
}

void NavMeshAgent::PlanPath() {
    // Cleared before the search so that a failed plan is not retried on each step.
    pathPending_ = false;
    NavMeshWorld& world = World();
    const dtQueryFilter filter = world.Filter(areaMask);
    float start[3], end[3];
    ToDetour(position_, start);
    ToDetour(target_, end);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtNavMeshQuery* query = world.query();
    if (dtStatusFailed(query->findPath(corridor_->getFirstPoly(), targetPoly_, start, end, &filter, path,
                                       &count, kMaxPathPolys)) ||
        count == 0) {
        ResetPath();
        return;
    }
    const bool complete = path[count - 1] == targetPoly_;
    // The corridor's target must lie on its last polygon, so a partial path ends at that polygon's
    // point closest to the goal.
    if (!complete) query->closestPointOnPoly(path[count - 1], end, end, nullptr);
    corridor_->setCorridor(end, path, count);
    hasPath_ = true;
    pathStatus_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    topologyTimer_ = 0;
    // Steer runs later in the same step and would see no corners without this.
    RefreshCorners(Sanitised());
}

// Reads the next few corners from the corridor and derives the remaining distance from them. The
// visibility optimisation at the end changes the corridor but not corners_, so its effect shows at
// the next call.
void NavMeshAgent::RefreshCorners(const Settings& s) {
    NavMeshWorld& world = World();
    const dtQueryFilter filter = world.Filter(areaMask);
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    cornerCount_ = corridor_->findCorners(verts, flags, polys, kMaxCorners, world.query(), &filter);
    // No corners means the end is within 1 cm, since Detour drops corners that close. Otherwise
    // the last corner carries the end flag if it is the end of the path.
    cornersReachEnd_ = cornerCount_ == 0 || (flags[cornerCount_ - 1] & DT_STRAIGHTPATH_END);
    remaining_ = 0;
    Vector3 from = position_;
    for (int i = 0; i < cornerCount_; ++i) {
        corners_[i] = FromDetour(verts + i * 3);
        // Adds up the legs: from the origin through (3, 0, 0) to (3, 0, 4) gives 3 + 4 = 7.
        remaining_ += Vector3::Distance(from, corners_[i]);
        from = corners_[i];
    }
    // The corners stop short of the end on a long path, so the rest is counted as a straight line
    // and the total may be too small.
    if (!cornersReachEnd_) remaining_ += Vector3::Distance(from, FromDetour(corridor_->getTarget()));
    // Straighten the corridor towards the corner after next when it is in plain sight.
    if (cornerCount_ > 0)
        corridor_->optimizePathVisibility(verts + std::min(1, cornerCount_ - 1) * 3,
                                          kVisibilityRadii * s.radius, world.query(), &filter);
}

Vector3 NavMeshAgent::Steer(const Settings& s) {
    if (cornerCount_ == 0) return Vector3::zero();
    if (cornersReachEnd_ && remaining_ <= Mathf::Max(s.stoppingDistance, kArrivalDistance))
        return Vector3::zero();
    // Braking over distance d from speed v needs v * v = 2 * a * d. With acceleration 8 and 4
    // metres left before the stopping distance, the speed is capped at sqrt(2 * 8 * 4) = 8.
    float wanted = s.speed;
    // Brake so the speed reaches zero exactly at the stopping point.
    if (autoBraking && cornersReachEnd_)
        wanted = Mathf::Min(
            wanted, std::sqrt(2.0f * s.acceleration * Mathf::Max(0.0f, remaining_ - s.stoppingDistance)));
    return (corners_[0] - position_).normalized() * wanted;
}

void NavMeshAgent::Move(const Settings& s, float dt) {
    // Limits the change of velocity, direction included: acceleration 8 over 0.05 s allows a
    // change of 0.4 metres per second.
    velocity_ = Vector3::MoveTowards(velocity_, desiredVelocity_, s.acceleration * dt);
    Vector3 step = velocity_ * dt;
    bool arrived = false;
    // On the last leg never pass the stopping point.
    if (hasPath_ && !isStopped_ && cornersReachEnd_ && cornerCount_ <= 1) {
        // Distance left to the stopping point. At speed 3 over 0.1 s the step is 0.3; with 0.2
        // left it is shortened to 0.2 and the agent comes to rest.
        const float left = Mathf::Max(0.0f, remaining_ - s.stoppingDistance);
        if (step.magnitude() >= left) {
            step = cornerCount_ ? (corners_[0] - position_).normalized() * left : Vector3::zero();
            arrived = true;
        }
    }
    const Vector3 before = position_;
    if (step.sqrMagnitude() > 0) {
        float p[3];
        ToDetour(position_ + step, p);
        const dtQueryFilter filter = World().Filter(areaMask);
        // The corridor keeps the move on the mesh, so the position reached can differ from the one
        // asked for and must be read back.
        corridor_->movePosition(p, World().query(), &filter);
        position_ = FromDetour(corridor_->getPos());
    }
    // What actually happened: sliding along an edge keeps only the part along it.
    velocity_ = arrived ? Vector3::zero() : (position_ - before) / dt;
}

bool NavMeshAgent::Turn(const Settings& s, float dt, Quaternion& facing) const {
    const float maxTurn = s.angularSpeed * dt;
    const Transform* t = transform();
    if (updateUpAxis) {
        // Below 0.01 metres per second across the ground the direction of motion means little, so
        // the facing is kept.
        if (velocity_.x * velocity_.x + velocity_.z * velocity_.z < 1e-4f) return false;
        const Vector3 f = t->forward();
        // With x first and z second, 0 degrees is along +z and 90 is along +x.
        const float heading = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        const float wanted = std::atan2(velocity_.x, velocity_.z) * Mathf::Rad2Deg;
        if (std::abs(Mathf::DeltaAngle(heading, wanted)) < 1e-3f && t->up().y > 0.9999f) return false;  // facing it
        // Pitch and roll are zero here, so a tilted object is set upright as it turns.
        facing = Quaternion::Euler(0, Mathf::MoveTowardsAngle(heading, wanted, maxTurn), 0);
        return true;
    }
    // Keep the object's own up axis and turn about it.
    const Vector3 up = t->up();
    const Vector3 along = Vector3::ProjectOnPlane(velocity_, up);
    const Vector3 forward = Vector3::ProjectOnPlane(t->forward(), up);
    // Without a usable direction in the plane, for example when moving straight along the up axis,
    // there is no angle to measure.
    if (along.sqrMagnitude() < 1e-4f || forward.sqrMagnitude() < 1e-8f) return false;
    // At 120 degrees per second over 0.1 s, a wanted turn of 90 degrees is cut to 12; the sign
    // keeps the shorter way round.
    const float angle = Mathf::Clamp(Vector3::SignedAngle(forward, along, up), -maxTurn, maxTurn);
    facing = Quaternion::AngleAxis(angle, up) * t->rotation();
    return true;
}

// ---- keeping the object and the agent together ------------------------------------

bool NavMeshAgent::Place(const Vector3& feet) {
    NavMeshWorld& world = World();
    if (!world.built()) return false;
    const Settings s = Sanitised();
    // The search widens with the agent: a radius of 0.4 still uses the minimum of 1, while 0.8
    // uses 1.6.
    const float across = Mathf::Max(1.0f, 2.0f * s.radius);
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!world.FindNearest(feet, {across, Mathf::Max(2.0f, s.height), across}, world.Filter(areaMask), ref,
                           nearest))
        return false;
    float p[3];
    ToDetour(nearest, p);
    // Leaves a corridor of one polygon, so an earlier route is gone. The path flags are not
    // touched here; callers pair this with DropPath.
    corridor_->reset(ref, p);
    position_ = nearest;
    cornerCount_ = 0;
    onMesh_ = true;
    meshVersion_ = world.version();
    warned_ &= ~(kWarnOffMesh | kWarnNotPlaced);
    // Snaps the object onto the mesh at once, so a later step does not take the difference for an
    // outside move.
    if (updatePosition) WriteTransform();
    return true;
}

// Leaves velocity_, target_ and the corridor alone, so callers that need an immediate halt or a
// fresh corridor see to that themselves.
void NavMeshAgent::DropPath() {
    hasPath_ = pathPending_ = false;
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    remaining_ = 0;
    cornerCount_ = 0;
    cornersReachEnd_ = false;
    desiredVelocity_ = Vector3::zero();
}

void NavMeshAgent::WriteTransform() {
    transform()->SetPosition(nextPosition());
    Acknowledge();
}

// Stores the position and change count together, as Step compares both with the transform.
void NavMeshAgent::Acknowledge() {
    writtenPosition_ = transform()->position();
    writtenChange_ = transform()->changeCount();
    synced_ = true;
}

void NavMeshAgent::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("speed", speed);
    t("acceleration", acceleration);
    t("angularSpeed", angularSpeed);
    t("stoppingDistance", stoppingDistance);
    t("radius", radius);
    t("height", height);
    t("baseOffset", baseOffset);
    t("updatePosition", updatePosition);
    t("updateRotation", updateRotation);
    t("updateUpAxis", updateUpAxis);
    t("autoBraking", autoBraking);
    t("areaMask", areaMask);
    t("updateEvery", updateEvery);
    // Runtime state goes through Show, apart from the settings above. The lambdas are for values
    // worked out by a method instead of held in a field.
    t.Show("isStopped", isStopped_);
    t.Show("isOnNavMesh", [this] { return isOnNavMesh(); });
    t.Show("hasPath", hasPath_);
    t.Show("pathPending", pathPending_);
    t.Show("destination", [this] { return destination(); });
    t.Show("remainingDistance", [this] { return remainingDistance(); });
    t.Show("velocity", velocity_);
}
