#include "menus/MenuCatalog.h"

#include "platform/core/Log.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"

namespace {
using nlohmann::json;

struct Reader {
    std::string file;
    std::string Field(const char* list, size_t i, const char* field) const {
        return std::string(list) + "[" + std::to_string(i) + "]." + field;
    }
    float Stat(const json& e, const char* list, size_t i, const char* field) const {
        const std::string name = Field(list, i, field);
        float v = JsonGet<float>(e, field, 0.0f, file + ": " + std::string(list) + "[" + std::to_string(i) + "]");
        if (v < 0 || v > 100) {
            Debug::LogWarning(file + ": " + name + ": " + std::to_string(v) + " is outside 0..100, clamped");
            v = v < 0 ? 0 : 100;
        }
        return v;
    }
    int Price(const json& e, const char* list, size_t i) const {
        int p = JsonGet<int>(e, "price", 0, Where(list, i));
        if (p < 0) {
            Debug::LogWarning(file + ": " + Field(list, i, "price") + ": negative price, using 0");
            p = 0;
        }
        return p;
    }
    Color Colour(const json& e, const char* list, size_t i) const {
        auto rgb = JsonGetOptional<std::vector<float>>(e, "colour", {1, 1, 1}, Where(list, i));
        if (rgb.size() != 3) {
            Debug::LogWarning(file + ": " + Field(list, i, "colour") + ": expected [r, g, b]");
            return Color::white();
        }
        return Color(rgb[0], rgb[1], rgb[2], 1);
    }
    std::string Where(const char* list, size_t i) const {
        return file + ": " + std::string(list) + "[" + std::to_string(i) + "]";
    }
    const json* List(const json& root, const char* list) const {
        auto it = root.find(list);
        if (it == root.end() || !it->is_array() || it->empty()) {
            Debug::LogError(file + ": " + list + ": missing or not a non-empty list");
            return nullptr;
        }
        return &*it;
    }
};

void EnsureOneOfEach(MenuCatalog& c) {
    if (c.characters.empty()) {
        c.characters.emplace_back();
        c.characters.back().info.characterName = "Runner";
    }
    if (c.cars.empty()) {
        c.cars.emplace_back();
        c.cars.back().info.carName = "Street Car";
    }
    if (c.guns.empty()) {
        c.guns.emplace_back();
        c.guns.back().info.gunName = "Pistol";
    }
}
}  // namespace

MenuCatalog MenuCatalog::Load() { return Load(GameData::File("catalog.json")); }

MenuCatalog MenuCatalog::Load(const std::filesystem::path& path) {
    MenuCatalog c;
    json root;
    std::string error;
    if (!LoadJsonFile(path, root, error) || !root.is_object()) {
        Debug::LogError(error.empty() ? path.string() + ": expected an object" : error);
        EnsureOneOfEach(c);
        return c;
    }
    Reader r{path.filename().string()};
    if (const json* list = r.List(root, "characters"))
        for (size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            Character ch;
            ch.info.characterName = JsonGet<std::string>(e, "name", "Character " + std::to_string(i + 1), r.Where("characters", i));
            ch.info.price = r.Price(e, "characters", i);
            ch.info.speed = r.Stat(e, "characters", i, "speed");
            ch.info.power = r.Stat(e, "characters", i, "power");
            ch.info.health = r.Stat(e, "characters", i, "health");
            ch.info.strength = r.Stat(e, "characters", i, "strength");
            ch.colour = r.Colour(e, "characters", i);
            c.characters.push_back(std::move(ch));
        }
    if (const json* list = r.List(root, "vehicles"))
        for (size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            Car car;
            car.info.carName = JsonGet<std::string>(e, "name", "Vehicle " + std::to_string(i + 1), r.Where("vehicles", i));
            car.info.price = r.Price(e, "vehicles", i);
            car.info.speed = r.Stat(e, "vehicles", i, "speed");
            car.info.brake = r.Stat(e, "vehicles", i, "brake");
            car.info.power = r.Stat(e, "vehicles", i, "power");
            car.info.engine = r.Stat(e, "vehicles", i, "engine");
            car.info.indexInGamePlay = JsonGet<int>(e, "indexInGamePlay", 0, r.Where("vehicles", i));
            if (car.info.indexInGamePlay < 0) {
                Debug::LogWarning(r.file + ": " + r.Field("vehicles", i, "indexInGamePlay") + ": negative, using 0");
                car.info.indexInGamePlay = 0;
            }
            car.colour = r.Colour(e, "vehicles", i);
            auto size = JsonGetOptional<std::vector<float>>(e, "size", {car.width, car.height, car.length},
                                                            r.Where("vehicles", i));
            if (size.size() == 3 && size[0] > 0 && size[1] > 0 && size[2] > 0) {
                car.width = size[0];
                car.height = size[1];
                car.length = size[2];
            } else {
                Debug::LogWarning(r.file + ": " + r.Field("vehicles", i, "size") + ": expected three positive numbers");
            }
            c.cars.push_back(std::move(car));
        }
    if (const json* list = r.List(root, "guns"))
        for (size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            Gun g;
            g.info.gunName = JsonGet<std::string>(e, "name", "Gun " + std::to_string(i + 1), r.Where("guns", i));
            g.info.price = r.Price(e, "guns", i);
            g.info.accuracy = r.Stat(e, "guns", i, "accuracy");
            g.info.firerate = r.Stat(e, "guns", i, "firerate");
            g.info.damage = r.Stat(e, "guns", i, "damage");
            g.info.range = r.Stat(e, "guns", i, "range");
            g.colour = r.Colour(e, "guns", i);
            g.length = JsonGetOptional<float>(e, "length", g.length, r.Where("guns", i));
            c.guns.push_back(std::move(g));
        }
    EnsureOneOfEach(c);
    // The first of each is free whatever the file says.
    c.characters.front().info.price = 0;
    c.cars.front().info.price = 0;
    c.guns.front().info.price = 0;

    if (auto it = root.find("links"); it != root.end()) {
        const std::string where = r.file + ": links";
        c.storeAddress = JsonGetOptional<std::string>(*it, "store", "", where);
        c.packageIdentifier = JsonGetOptional<std::string>(*it, "packageIdentifier", "", where);
        c.developerPageAddress = JsonGetOptional<std::string>(*it, "developerPage", "", where);
        c.privacyPolicyAddress = JsonGetOptional<std::string>(*it, "privacyPolicy", "", where);
    }
    return c;
}
