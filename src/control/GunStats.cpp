/*
 * Copies this model's figures into the shared gun on enabling, so later changes here wait until
 * the model is next enabled.
 */
#include "control/GunStats.h"

#include <nlohmann/json.hpp>

#include "platform/character/HitScanGun.h"
#include "platform/core/FieldTable.h"

void GunStats::OnEnable() {
    if (!gun) return;
    gun->damage = damage;
    gun->fireRate = fireRate;
    gun->range = range;
    gun->assistDegrees = assistDegrees;
}

void GunStats::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("damage", damage);
    t("fireRate", fireRate);
    t("range", range);
    t.Copied(gun);
    t.Copied(assistDegrees);
}
