/*
 * Walks the live object hierarchy into JSON and hashes the resulting text. DumpTree picks out the
 * roots and DumpObject recurses from each through its children, so two scenes hash alike when
 * their dumps match.
 */
#include "platform/core/TreeDump.h"

#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"

nlohmann::json DumpObject(const GameObject* go) {
    nlohmann::json j;
    j["name"] = go->name;
    j["active"] = go->activeSelf();
    j["activeInHierarchy"] = go->activeInHierarchy();
    j["tag"] = go->tag;
    j["layer"] = go->layer;
    j["position"] = go->transform()->position();
    // The reference stays valid while more keys are added, since nlohmann::json keeps objects in a
    // std::map by default.
    auto& comps = j["components"] = nlohmann::json::array();
    for (auto& c : go->components()) {
        nlohmann::json cj;
        cj["type"] = c->TypeName();
        Fields fields = nlohmann::json::object();
        c->DescribeFields(fields);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    auto& children = j["children"] = nlohmann::json::array();
    for (Transform* child : go->transform()->children())
        if (!child->gameObject()->isDestroyed()) children.push_back(DumpObject(child->gameObject()));
    return j;
}

nlohmann::json DumpTree() {
    nlohmann::json roots = nlohmann::json::array();
    engine_detail::ForEachLiveObject(true, [&](GameObject* go) {
        // Objects with a parent are skipped here because DumpObject reaches them through it.
        if (!go->transform()->parent()) roots.push_back(DumpObject(go));
        return true;
    });
    return roots;
}

uint64_t SceneStateHash() {
    // FNV-1a over the dump text: cheap and stable across runs.
    std::string text = DumpTree().dump();
    uint64_t h = 1469598103934665603ull;
    // Unsigned, so bytes of 0x80 and above are not sign-extended into the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
