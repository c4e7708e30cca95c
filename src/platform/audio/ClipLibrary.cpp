/*
 * Maps names to makers and builds each clip when it is first asked for. Later calls to Get share
 * that one clip, which the library keeps alive until its entry is replaced.
 */
#include "platform/audio/ClipLibrary.h"

#include <set>

#include "platform/core/Log.h"

namespace {
struct Entry {
    std::string name;
    ClipLibrary::Maker make;
    bool loops;
    std::shared_ptr<AudioClip> clip;  // made on the first Get
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer lasts only until the next Add, which may move the entries.
Entry* Find(std::string_view name) {
    for (Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

void ClipLibrary::Add(const std::string& name, Maker make, bool loops) {
    // Adding a known name replaces its maker and drops the cached clip, so the next Get builds the
    // new one. Those who hold the old clip keep it.
    if (Entry* e = Find(name)) {
        *e = Entry{name, std::move(make), loops, nullptr};
        return;
    }
    Entries().push_back(Entry{name, std::move(make), loops, nullptr});
}

std::shared_ptr<AudioClip> ClipLibrary::Get(std::string_view name) {
    Entry* e = Find(name);
    if (!e) {
        static std::set<std::string, std::less<>> warned;
        // insert succeeds only for a new name, so each unknown name is logged once.
        if (warned.emplace(name).second)
            Debug::LogWarning("ClipLibrary: no clip named '" + std::string(name) + "'");
        return nullptr;
    }
    // A maker that returns null is not remembered as failed; it runs again on the next Get.
    if (!e->clip) e->clip = e->make();
    return e->clip;
}

bool ClipLibrary::Loops(std::string_view name) {
    // An unknown name counts as not looping, without a warning.
    const Entry* e = Find(name);
    return e && e->loops;
}

std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}
