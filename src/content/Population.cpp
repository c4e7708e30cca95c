/*
 * Gathers the counts of people, bodies, traffic cars and particles from the live spawners and the
 * renderer list.
 */
#include "content/Population.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "world/AIHumanSpawner.h"
#include "world/RagdollHumanSpawner.h"
#include "world/TrafficSpawner.h"

Population CountPopulation() {
    Population p;
    // Each spawner may be absent from the scene; its count then stays at zero.
    if (const AIHumanSpawner* people = AIHumanSpawner::Instance.Get()) p.pedestrians = people->currentlySpawnedHumans;
    if (const RagdollHumanSpawner* bodies = RagdollHumanSpawner::Instance.Get())
        p.ragdolls = static_cast<int>(bodies->activeRagdolls.size());
    if (const TrafficSpawner* traffic = TrafficSpawner::Instance.Get()) p.trafficCars = traffic->activeCount();
    for (const Renderer* r : Renderer::All())
        if (r->kind() == RendererKind::Particles) p.particles += static_cast<const ParticleSystem*>(r)->particleCount();
    return p;
}
