/*
 * Keeps one loaded catalogue for the whole program and answers lookups from it. Each lookup goes
 * through Current, which reloads when the data file's path has changed, so references handed out
 * earlier last only until then.
 */
#include "content/GameCatalog.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/storage/GameData.h"

namespace {
struct Loaded {
    std::filesystem::path file;
    MenuCatalog catalog;
    std::map<int, MenuCatalog::Car> standIns;  // slots the file leaves empty
};

Loaded& Current() {
    static Loaded loaded;
    const auto file = GameData::File("catalog.json");
    if (loaded.file != file) {
        loaded.file = file;
        loaded.catalog = MenuCatalog::Load(file);
        loaded.standIns.clear();
    }
    return loaded;
}
}  // namespace

const MenuCatalog& GameCatalog() { return Current().catalog; }

const MenuCatalog::Car& CarEntry(int indexInGamePlay) {
    Loaded& loaded = Current();
    const auto& cars = loaded.catalog.cars;
    auto it = std::find_if(cars.begin(), cars.end(),
                           [&](const MenuCatalog::Car& c) { return c.info.indexInGamePlay == indexInGamePlay; });
    if (it != cars.end()) return *it;
    // try_emplace adds a slot only once, so the warning isn't repeated, and map entries stay put
    // as others are added.
    auto [standIn, added] = loaded.standIns.try_emplace(indexInGamePlay);
    if (added) {
        Debug::LogWarning(loaded.file.filename().string() + ": vehicles: no entry with indexInGamePlay " +
                          std::to_string(indexInGamePlay) + "; a street car stands in");
        standIn->second.info.carName = "Street Car";
        standIn->second.info.indexInGamePlay = indexInGamePlay;
    }
    return standIn->second;
}

const MenuCatalog::Character& CharacterEntry(int index) {
    const auto& characters = GameCatalog().characters;
    // With five characters, 7 gives the last, index 4, and -2 gives index 0.
    return characters[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(characters.size()) - 1))];
}
