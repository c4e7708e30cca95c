/*
 * Reads the memory tier once at start and places each listed object on the spot chosen for it.
 * Later tier changes move nothing.
 */
#include "world/ObjectReposition.h"

#include <nlohmann/json.hpp>

#include "boot/RamBasedConfigurator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ObjectReposition::Start() {
    if (!RamBasedConfigurator::Instance) {
        Debug::LogWarning("ObjectReposition: no memory tier configurator in the scene; objects stay where they are");
        return;
    }
    currentTier = RamBasedConfigurator::Instance->currentTier;
    for (const Reposter& r : reposters) {
        // High is the fallback: a tier that is neither Low nor Mid takes the high spot.
        const Ref<Transform>& spot = currentTier == RamTier::Low  ? r.lowPosRef
                                     : currentTier == RamTier::Mid ? r.medPosRef
                                                                   : r.highPosRef;
        // An entry lacking its object or the chosen spot is skipped, and the rest are still
        // placed.
        if (r.obj && spot) r.obj->SetPositionAndRotation(spot->position(), spot->rotation());
    }
}

void ObjectReposition::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("currentTier", [this] { return static_cast<int>(currentTier); });
    t.Copied(reposters);
    t.Copied(currentTier);
}
