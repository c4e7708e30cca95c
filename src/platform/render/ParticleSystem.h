#pragma once
// A CPU particle emitter: rain, snow, smoke, sparks. Particles live in world space in a fixed pool
// of maxParticles filled when the system wakes; when the pool is full new particles are skipped,
// so a running system never allocates. The simulation runs in RenderSystem::Render() on scaled
// time in both backends, so pausing the game freezes the weather.
//
// With playOnAwake the system starts on its first frame (so a preset chosen right after
// AddComponent still decides); an explicit Play() or Stop() before then wins.
// Play() starts emitting (and restarts a finished non-looping system). Stop() stops emitting;
// the particles already out finish their lives unless clear is set. isPlaying() is true from
// Play() until Stop(), or for a non-looping system until its duration is over and its last
// particle has died.
#include <cstdint>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/EffectRenderer.h"

enum class ParticleShape { Box, Cone, Sphere };
enum class ParticlePreset { Rain, Snow, Smoke, Sparks };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float seed = 0;  // 0..1 per particle, for wobble and tint variety
};

class ParticleSystem final : public EffectRenderer {
    TT_COMPONENT(ParticleSystem)
    void ListFields(FieldTable& t) override;
    ParticleSystem();

    // Emission
    float duration = 5.0f;       // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second while emitting
    int maxParticles = 1000;
    // Each particle
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float endSizeScale = 1.0f;      // size at the end of life relative to the start
    float randomness = 0.2f;        // spread of lifetime, speed and size (0 = all equal)
    Color startColor = Color::white();
    Color endColor = Color::white(); // blended over the life; fade by lowering its alpha
    float gravityModifier = 0.0f;   // multiples of 9.81 m/s^2 downwards
    float drag = 0.0f;              // fraction of velocity lost per second
    float wobble = 0.0f;            // sideways sway in m/s (snow flakes)
    // Shape, in the object's space: particles start inside it and head along emitDirection
    // (box, cone: spread by coneAngle) or outwards (sphere).
    ParticleShape shape = ParticleShape::Cone;
    Vector3 boxSize = Vector3::one();
    float radius = 0.5f;
    float coneAngle = 25.0f;
    Vector3 emitDirection = Vector3::forward();
    // Draw as streaks along the velocity (rain, sparks) instead of round sprites.
    bool stretchWithVelocity = false;
    float lengthScale = 0.05f;  // streak length per m/s of speed

    void UsePreset(ParticlePreset preset);

    void Play();
    void Stop(bool clear = false);
    void Clear();
    // Emits at once, whether or not the system is playing (bursts: sparks on a hit).
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return count_; }
    const Particle& GetParticle(int index) const { return pool_[static_cast<size_t>(index)]; }
    // Runs the simulation forward (RenderSystem calls it every frame).
    void Advance(float deltaTime) override;

    void Awake() override;
    Bounds bounds() const override;
    void AppendGeometry(EffectBuilder& out) const override;

private:
    void EnsurePool();
    void SpawnOne();
    Color32 ColorAt(const Particle& p) const;

    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool controlled_ = false;  // Play/Stop called, or the automatic start done
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;  // fraction of a particle owed to the next frame
    Bounds bounds_;
    Rng rng_;
};
