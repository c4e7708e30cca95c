/*
 * Checks that the level data loads and that two further JSON files hold an object at the top.
 */
#include "content/ShippedData.h"

#include "content/LevelData.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"

bool CheckShippedData(std::string& error) {
    LevelData levels;
    if (!LoadLevelData(levels, error)) return false;
    // Stops at the first problem, so the error describes one file.
    for (const char* name : {"catalog.json", "services.json"}) {
        nlohmann::json root;
        if (!LoadJsonFile(GameData::File(name), root, error)) return false;
        if (!root.is_object()) {
            error = GameData::File(name).string() + ": expected an object at the top";
            return false;
        }
    }
    return true;
}
