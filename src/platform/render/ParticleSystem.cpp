/*
 * Simulates particles in a packed array: the slots below count_ are alive, the rest are spare.
 * Advance() ages and moves the old particles first, then emits new ones, then measures the bounds,
 * so a particle born in one frame is first moved in the next. Play() and Stop() mainly set flags
 * that Advance() reads, while Emit() fills slots at once. AppendGeometry() turns the live slots
 * into streaks or billboards without changing them. The random draws come from one generator per
 * system, so adding or reordering a draw changes what follows.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/QualitySettings.h"

namespace {
constexpr float kGravity = 9.81f;

// Every system gets its own stream so adding one does not change the others' weather.
uint32_t NextSeed() {
    // The counter goes up before use, so the first system gets the default seed plus 7919 and the
    // second plus 15838. The seed therefore depends on the order in which systems are constructed.
    static uint32_t counter = 0;
    return Rng::kDefaultSeed + 7919u * ++counter;
}
}  // namespace

ParticleSystem::ParticleSystem() : EffectRenderer(RendererKind::Particles), rng_(NextSeed()) {
    castShadows = false;
    receiveShadows = false;
}

// Writes settings only: live particles and the playing state stay, unless a smaller pool cuts some
// off. Fields a preset does not use keep their old values, such as lengthScale for Snow or
// coneAngle for Sparks.
void ParticleSystem::UsePreset(ParticlePreset preset) {
    // Shapes are sized for a system that follows the camera or player.
    switch (preset) {
        case ParticlePreset::Rain:
            shape = ParticleShape::Box;
            boxSize = Vector3(40, 1, 40);
            emitDirection = Vector3::down();
            coneAngle = 3;
            emissionRate = 1500;
            // The pool has to hold rate times lifetime: 1500 a second for 1.6 s is about 2400
            // drops alive, so 3000 leaves room for the random spread.
            maxParticles = 3000;
            startLifetime = 1.6f;
            startSpeed = 14;
            startSize = 0.03f;
            endSizeScale = 1;
            gravityModifier = 0.3f;
            drag = 0;
            wobble = 0;
            randomness = 0.15f;
            startColor = Color(0.75f, 0.80f, 0.90f, 0.55f);
            endColor = Color(0.75f, 0.80f, 0.90f, 0.45f);
            stretchWithVelocity = true;
            lengthScale = 0.05f;
            loop = true;
            break;
        case ParticlePreset::Snow:
            shape = ParticleShape::Box;
            boxSize = Vector3(40, 1, 40);
            emitDirection = Vector3::down();
            coneAngle = 10;
            emissionRate = 400;
            // About 400 * 9 = 3600 flakes are alive at once.
            maxParticles = 4000;
            startLifetime = 9;
            startSpeed = 1.5f;
            startSize = 0.12f;
            endSizeScale = 1;
            gravityModifier = 0;
            drag = 0;
            wobble = 0.6f;
            randomness = 0.3f;
            startColor = Color(1, 1, 1, 0.9f);
            endColor = Color(1, 1, 1, 0.7f);
            stretchWithVelocity = false;
            loop = true;
            break;
        case ParticlePreset::Smoke:
            shape = ParticleShape::Cone;
            radius = 0.3f;
            emitDirection = Vector3::up();
            coneAngle = 15;
            emissionRate = 12;
            maxParticles = 120;
            startLifetime = 4;
            startSpeed = 1.2f;
            startSize = 0.8f;
            endSizeScale = 3;
            // Negative gravity lifts the smoke by about 0.2 m/s^2.
            gravityModifier = -0.02f;
            drag = 0.3f;
            wobble = 0.2f;
            randomness = 0.3f;
            startColor = Color(0.45f, 0.45f, 0.45f, 0.6f);
            endColor = Color(0.6f, 0.6f, 0.6f, 0);
            stretchWithVelocity = false;
            loop = true;
            break;
        case ParticlePreset::Sparks:
            shape = ParticleShape::Sphere;
            radius = 0.05f;
            emitDirection = Vector3::up();
            emissionRate = 0;  // bursts through Emit()
            maxParticles = 200;
            startLifetime = 0.6f;
            startSpeed = 6;
            startSize = 0.04f;
            endSizeScale = 0.5f;
            gravityModifier = 1;
            drag = 0.5f;
            wobble = 0;
            randomness = 0.5f;
            startColor = Color(1, 0.85f, 0.4f, 1);
            endColor = Color(1, 0.3f, 0.05f, 0);
            stretchWithVelocity = true;
            lengthScale = 0.03f;
            loop = false;
            duration = 0.1f;
            playOnAwake = false;
            break;
    }
    // The preset may have changed maxParticles, so the pool is fitted again here.
    EnsurePool();
}

void ParticleSystem::Awake() { EnsurePool(); }

void ParticleSystem::EnsurePool() {
    // Zero or negative limits still give one slot. Shrinking discards the particles in the highest
    // slots, and count_ must follow so that it never points past the pool.
    const size_t wanted = static_cast<size_t>(std::max(1, maxParticles));
    if (pool_.size() == wanted) return;
    pool_.resize(wanted);
    count_ = std::min(count_, static_cast<int>(wanted));
}

void ParticleSystem::Play() {
    controlled_ = true;
    EnsurePool();
    // A system that is still emitting carries on with its cycle; one that was stopped, or is only
    // waiting for its last particles, begins a new one.
    if (!playing_ || !emitting_) cycleTime_ = 0.0f;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    controlled_ = true;
    playing_ = false;
    emitting_ = false;
    // Without this a later Play() would begin with the fraction left over from before.
    emitCarry_ = 0.0f;
    if (clear) Clear();
}

// The old contents may stay in the pool, because SpawnOne() overwrites each field of a slot it
// takes.
void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Emit(int count) {
    EnsurePool();
    // A zero or negative count emits nothing, and whatever does not fit in the pool is dropped.
    for (int i = 0; i < count && count_ < static_cast<int>(pool_.size()); ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    const Transform* t = transform();
    // A zero emitDirection falls back to forward, so the rotations below have a real axis.
    const Vector3 axisLocal = emitDirection.normalized() == Vector3::zero() ? Vector3::forward() : emitDirection.normalized();
    Vector3 localPos, localDir = axisLocal;
    switch (shape) {
        case ParticleShape::Box:
            localPos = Vector3(rng_.Range(-0.5f, 0.5f) * boxSize.x, rng_.Range(-0.5f, 0.5f) * boxSize.y,
                               rng_.Range(-0.5f, 0.5f) * boxSize.z);
            break;
        case ParticleShape::Cone: {
            const Vector2 disc = rng_.insideUnitCircle() * radius;
            // The disc is drawn flat in xy and then turned to face along the axis.
            localPos = Quaternion::FromToRotation(Vector3::forward(), axisLocal) * Vector3(disc.x, disc.y, 0);
            break;
        }
        case ParticleShape::Sphere:
            localDir = rng_.onUnitSphere();
            // The distance is scaled evenly along the radius, not by volume, so particles start
            // denser near the centre.
            localPos = localDir * (radius * rng_.value());
            break;
    }
    // The cross product needs a helper that is not parallel to the axis. Near-vertical axes
    // therefore use right instead of up, as rain falling straight down does.
    if (shape != ParticleShape::Sphere && coneAngle > 0.0f) {
        // Tilt away from the axis by up to coneAngle, round it by a random turn.
        const Vector3 side = Vector3::Cross(axisLocal, std::fabs(axisLocal.y) < 0.99f ? Vector3::up() : Vector3::right());
        const Quaternion tilt = Quaternion::AngleAxis(rng_.Range(0.0f, coneAngle), side.normalized());
        const Quaternion spin = Quaternion::AngleAxis(rng_.Range(0.0f, 360.0f), axisLocal);
        // The tilt has to come first, since spinning the untouched axis round itself would leave
        // it where it is.
        localDir = spin * (tilt * axisLocal);
    }
    // Each call draws its own number. With randomness 0.3 a speed of 1.5 lands between 1.05 and
    // 1.95; the floors below catch a randomness above 1.
    auto vary = [&](float v) { return v * (1.0f + randomness * rng_.Range(-1.0f, 1.0f)); };
    // There is no capacity check here; Emit() makes sure a slot is free.
    Particle& p = pool_[static_cast<size_t>(count_++)];
    p.position = t->TransformPoint(localPos);
    p.velocity = t->TransformDirection(localDir) * std::max(0.0f, vary(startSpeed));
    p.age = 0.0f;
    // The floor keeps the later division of age by lifetime valid.
    p.lifetime = std::max(0.01f, vary(startLifetime));
    p.size = std::max(0.0f, vary(startSize));
    p.seed = rng_.value();
}

void ParticleSystem::Advance(float deltaTime) {
    // The flag is set even when playOnAwake is off, so turning that on after the first frame
    // starts nothing.
    if (!controlled_) {
        controlled_ = true;
        if (playOnAwake) Play();
    }
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    // Age, move, and drop the dead by moving the last live particle into their slot.
    const Vector3 gravity(0, -kGravity * gravityModifier * deltaTime, 0);
    // The clamp stops a long frame with high drag from reversing the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * deltaTime);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = pool_[static_cast<size_t>(--count_)];
            // The index stays put because this slot now holds a particle that has not been aged
            // yet.
            continue;
        }
        p.velocity = (p.velocity + gravity) * keep;
        Vector3 sway;
        if (wobble > 0.0f) {
            // The seed shifts the phase by up to 20 radians, so flakes do not swing in step. The
            // sway goes into the position and not the velocity, so it neither builds up nor turns
            // a streak.
            const float phase = (p.age + p.seed * 10.0f) * 2.0f;
            sway = Vector3(std::sin(phase), 0, std::cos(phase * 0.7f)) * wobble;
        }
        p.position += (p.velocity + sway) * deltaTime;
        ++i;
    }

    if (emitting_) {
        cycleTime_ += deltaTime;
        float emitTime = deltaTime;
        if (!loop && cycleTime_ >= duration) {
            // Only the part of the frame inside the duration counts: with duration 0.1 and two
            // frames of 0.06 s, the second emits for 0.04 s.
            emitTime = std::max(0.0f, deltaTime - (cycleTime_ - duration));
            emitting_ = false;
        }
        // Lower graphics levels thin the steady streams (rain, smoke); bursts stay whole.
        emitCarry_ += emissionRate * QualitySettings::current().particleScale * emitTime;
        // At 12 a second, full particleScale and 60 frames a second, 0.2 is added per frame, so a
        // particle comes out about every fifth frame. Whole particles leave the carry even when
        // the pool is full, so a backlog never bursts out later.
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
    }
    // Checked after emission, so particles born in the final frame keep the system playing until
    // they die.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;

    // Bounds for culling: the live particles, or the emitter shape when there are none.
    if (count_ == 0) {
        bounds_ = Bounds(transform()->position(), Vector3::zero());
        return;
    }
    Vector3 lo = pool_[0].position, hi = lo;
    float biggest = 0.0f;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
        // Positions are only centres, so the box grows by the largest sprite. Size and streak
        // length are added although drawing takes the larger of the two, which errs on the wide
        // side.
        biggest = std::max(biggest, p.size * std::max(1.0f, endSizeScale) + (stretchWithVelocity ? p.velocity.magnitude() * lengthScale : 0.0f));
    }
    bounds_.SetMinMax(lo, hi);
    bounds_.Expand(biggest);
}

// Clear() can empty the system between two Advance() calls, so the stored box counts only while
// particles live.
Bounds ParticleSystem::bounds() const { return count_ > 0 ? bounds_ : Bounds(transform()->position(), Vector3::zero()); }

Color32 ParticleSystem::ColorAt(const Particle& p) const {
    return Color32(Color::LerpUnclamped(startColor, endColor, Mathf::Clamp01(p.age / p.lifetime)));
}

void ParticleSystem::AppendGeometry(EffectBuilder& out) const {
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        const float life = Mathf::Clamp01(p.age / p.lifetime);
        const float size = p.size * Mathf::LerpUnclamped(1.0f, endSizeScale, life);
        if (stretchWithVelocity) {
            const float speed = p.velocity.magnitude();
            // A streak is never shorter than it is wide. Rain at 14 m/s with lengthScale 0.05
            // gives 0.7 m.
            out.Streak(p.position, p.velocity, std::max(size, speed * lengthScale), size, ColorAt(p));
        } else {
            out.Billboard(p.position, size, ColorAt(p));
        }
    }
}

void ParticleSystem::ListFields(FieldTable& t) {
    Renderer::ListFields(t);
    t.Show("isPlaying", playing_);
    t.Show("particleCount", count_);
    t.Copied(duration);
    t.Copied(loop);
    t.Copied(playOnAwake);
    t.Copied(emissionRate);
    t.Copied(maxParticles);
    t.Copied(startLifetime);
    t.Copied(startSpeed);
    t.Copied(startSize);
    t.Copied(endSizeScale);
    t.Copied(randomness);
    t.Copied(startColor);
    t.Copied(endColor);
    t.Copied(gravityModifier);
    t.Copied(drag);
    t.Copied(wobble);
    t.Copied(shape);
    t.Copied(boxSize);
    t.Copied(radius);
    t.Copied(coneAngle);
    t.Copied(emitDirection);
    t.Copied(stretchWithVelocity);
    t.Copied(lengthScale);
}
