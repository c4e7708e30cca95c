#pragma once
// The shop catalogue and the menu's outside addresses, from data/catalog.json.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "progress/EntryRecords.h"

struct MenuCatalog {
    struct Character {
        CharacterInfo info;
        Color colour = Color::white();
    };
    struct Car {
        CarInfo info;
        Color colour = Color::white();
        float length = 4.2f, width = 2, height = 1.2f;
    };
    struct Gun {
        GunInfo info;
        Color colour = Color::white();
        float length = 0.8f;
    };
    std::vector<Character> characters;
    std::vector<Car> cars;
    std::vector<Gun> guns;
    std::string storeAddress, packageIdentifier, developerPageAddress, privacyPolicyAddress;

    // Reads the file; every problem is logged with the file and field, bad entries are
    // skipped and a missing or unreadable file gives one free item of each kind.
    static MenuCatalog Load(const std::filesystem::path& file);
    static MenuCatalog Load();  // data/catalog.json
};
