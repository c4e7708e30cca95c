/*
 * Resolves slash-separated paths and bare names to live objects, and explains a failed lookup. A
 * path is walked one level at a time, carrying every object that matches so far, so equal names
 * branch the search. FindByPath accepts exactly one result; otherwise it reports the ambiguity, or
 * repeats the walk to find the step that failed.
 */
#include "app/automation/ObjectPath.h"

#include "platform/core/GameObject.h"

namespace {
// Returns at least one part, so parts[0] is always there. Empty parts are kept: "a//b" gives "a",
// "" and "b", and a leading slash gives an empty root name.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

std::vector<GameObject*> Roots(std::string_view name) {
    std::vector<GameObject*> roots;
    engine_detail::ForEachLiveObject(true, [&](GameObject* go) {
        if (!go->transform()->parent() && go->name == name) roots.push_back(go);
        return true;
    });
    return roots;
}

// Destroyed children can still be in their parent's list, so they are filtered out here.
std::vector<GameObject*> ChildrenNamed(const std::vector<GameObject*>& parents, std::string_view name) {
    std::vector<GameObject*> out;
    for (GameObject* p : parents)
        for (Transform* child : p->transform()->children())
            if (!child->gameObject()->isDestroyed() && child->gameObject()->name == name)
                out.push_back(child->gameObject());
    return out;
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}
}  // namespace

std::vector<GameObject*> FindAllByPath(std::string_view path) {
    std::vector<GameObject*> found;
    auto parts = Split(path);
    if (parts.size() == 1) {
        engine_detail::ForEachLiveObject(true, [&](GameObject* go) {
            if (go->name == path) found.push_back(go);
            return true;
        });
        return found;
    }
    found = Roots(parts[0]);
    for (size_t i = 1; i < parts.size() && !found.empty(); ++i) found = ChildrenNamed(found, parts[i]);
    return found;
}

GameObject* FindByPath(std::string_view path, std::string& error) {
    auto found = FindAllByPath(path);
    if (found.size() == 1) return found[0];
    auto parts = Split(path);
    if (found.size() > 1) {
        // Two full paths are enough to show how the matches differ; found holds at least two at
        // this point.
        error = Quote(path) + " is ambiguous: " + std::to_string(found.size()) + " objects match (" +
                PathOf(found[0]) + ", " + PathOf(found[1]) + (found.size() > 2 ? ", ..." : "") + ")";
        return nullptr;
    }
    if (parts.size() == 1) {
        error = "no object named " + Quote(path);
        return nullptr;
    }
    // Name the first step that fails, which is where the typo usually is.
    auto level = Roots(parts[0]);
    if (level.empty()) {
        error = Quote(path) + " not found: no root object named " + Quote(parts[0]);
        return nullptr;
    }
    size_t i = 1;
    for (; i < parts.size(); ++i) {
        auto next = ChildrenNamed(level, parts[i]);
        // Leaves i at the part that failed, with parts 0 to i - 1 matched.
        if (next.empty()) break;
        level = std::move(next);
    }
    if (i == parts.size()) {  // cannot happen: the same walk found nothing above
        error = Quote(path) + " not found";
        return nullptr;
    }
    std::string prefix;
    // For "A/B/C/D" with no C under A/B, i is 2: the prefix becomes "A/B" and the missing child is
    // "C".
    for (size_t k = 0; k < i; ++k) prefix += std::string(k ? "/" : "") + std::string(parts[k]);
    error = Quote(path) + " not found: " + Quote(prefix) + " has no child " + Quote(parts[i]);
    return nullptr;
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    // Climbs from the object to its root, putting each parent's name in front.
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}
