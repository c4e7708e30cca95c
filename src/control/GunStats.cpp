#include "control/GunStats.h"

#include <nlohmann/json.hpp>

#include "platform/character/HitScanGun.h"

void GunStats::OnEnable() {
    if (!gun) return;
    gun->damage = damage;
    gun->fireRate = fireRate;
    gun->range = range;
    gun->assistDegrees = assistDegrees;
}

void GunStats::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["damage"] = damage;
    out["fireRate"] = fireRate;
    out["range"] = range;
}
