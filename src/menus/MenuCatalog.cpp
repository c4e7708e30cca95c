/*
 * Builds the lists of characters, cars and guns from a JSON file, together with a few link
 * strings. Load parses the file, walks the three lists and passes each entry through a Reader,
 * which checks the values, logs what it refuses and puts a default in its place, so one bad value
 * does not end the load. A car's bars are computed from its finished design, not read from the
 * file. Any list still empty at the end gets one default item, so callers can count on at least
 * one of each kind.
 */
#include "menus/MenuCatalog.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"

namespace {
using nlohmann::json;

// Converts JSON nodes into checked values. It holds only the file name, which prefixes the
// messages; the JSON itself is passed into each call.
struct Reader {
    std::string file;
    // Names one value for a message: list "guns", entry 1 and field "price" give guns[1].price,
    // counting entries from 0.
    std::string Field(const char* list, size_t i, const char* field) const {
        return std::string(list) + "[" + std::to_string(i) + "]." + field;
    }
    // A figure that is out of range is pulled to the nearer limit instead of being dropped: 130 is
    // logged and becomes 100, -5 becomes 0.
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
    // An [r, g, b] of 0..1 values; anything else is logged and keeps `fallback`.
    Color Colour(const json& e, const char* field, const std::string& where, Color fallback, bool required = false) const {
        // A missing optional colour is passed over silently. `required` only adds the warning; the
        // fallback is returned either way.
        if (!e.is_object() || !e.contains(field)) {
            if (required) Debug::LogWarning(where + ": " + field + ": missing");
            return fallback;
        }
        auto rgb = JsonGetOptional<std::vector<float>>(e, field, {}, where);
        // The colour is accepted or refused as a whole: [255, 0, 0] fails on its first value and
        // none of it is used. The size is tested as well, so the indexing below cannot run past a
        // short list.
        const bool valid = rgb.size() == 3 && std::all_of(rgb.begin(), rgb.end(), [](float c) { return c >= 0 && c <= 1; });
        if (!valid) {
            Debug::LogWarning(where + ": " + field + ": expected [r, g, b] of values 0..1");
            return fallback;
        }
        // Alpha is not read from the file, so a colour taken from it is opaque.
        return Color(rgb[0], rgb[1], rgb[2], 1);
    }
    // A required figure in [lo, hi]; missing, wrong or outside it keeps `fallback`.
    float Figure(const json& e, const char* field, float fallback, float lo, float hi, const std::string& where) const {
        return JsonInRange(JsonGet<float>(e, field, fallback, where), lo, hi, fallback, where, field);
    }
    // Three figures in [lo, hi] each.
    Vector3 Triple(const json& e, const char* field, Vector3 fallback, float lo, float hi, const std::string& where) const {
        // The fallback goes in as a list of three, so when it comes back it passes the size test.
        // It must itself lie within the limits, or the check below warns about it.
        auto v = JsonGet<std::vector<float>>(e, field, {fallback.x, fallback.y, fallback.z}, where);
        // One figure outside the limits refuses all three, so a result never mixes file values
        // with defaults.
        if (v.size() != 3 || std::any_of(v.begin(), v.end(), [&](float x) { return x < lo || x > hi; })) {
            Debug::LogWarning(where + ": " + field + ": expected three numbers in [" + Number(lo) + ", " + Number(hi) +
                              "]");
            return fallback;
        }
        return {v[0], v[1], v[2]};
    }
    // Shortens a figure for a message: 0.2 prints as 0.200000 and is cut to 0.2, while 10 prints
    // as 10.000000, is cut to "10." and then to 10. The decimal point stops the trimming, so the
    // zeros of 10 or 100 survive.
    static std::string Number(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    std::string Where(const char* list, size_t i) const {
        return file + ": " + std::string(list) + "[" + std::to_string(i) + "]";
    }
    // Returns a pointer into `root`, valid only while that object lives unchanged. Null covers a
    // missing, wrongly typed or empty list alike; Load then skips its loop and leaves the gap to
    // EnsureOneOfEach.
    const json* List(const json& root, const char* list) const {
        auto it = root.find(list);
        if (it == root.end() || !it->is_array() || it->empty()) {
            Debug::LogError(file + ": " + list + ": missing or not a non-empty list");
            return nullptr;
        }
        return &*it;
    }

    // The object `field` of `e`; missing, an empty one (each of its figures is then logged).
    static const json& Section(const json& e, const char* field, const std::string& at) {
        // Static because a reference to it is returned and has to outlive the call.
        static const json kNone = json::object();
        // The key is tested first because indexing a const json object with an absent key is
        // undefined.
        if (e.is_object() && e.contains(field) && e[field].is_object()) return e[field];
        Debug::LogWarning(at + ": missing or not an object");
        return kNone;
    }

    // Starts from the CarDesign defaults and passes the current value as the fallback of each
    // read, so a refused field keeps its default while the rest of the entry is still used.
    CarDesign Design(const json& e, const std::string& where) const {
        CarDesign d;
        d.paint = Colour(e, "colour", where, d.paint, true);
        d.trim = Colour(e, "trim", where, d.trim, true);
        d.body = Triple(e, "body", d.body, 0.2f, 10, where);
        // Length, height and offset share one array and one range. The range goes below zero for
        // the offset, whose default is already -0.15.
        const Vector3 cabin = Triple(e, "cabin", {d.cabinLength, d.cabinHeight, d.cabinOffset}, -5, 10, where);
        d.cabinLength = cabin.x;
        d.cabinHeight = cabin.y;
        d.cabinOffset = cabin.z;
        d.openBed = JsonGetOptional<bool>(e, "openBed", d.openBed, where);
        d.mass = Figure(e, "mass", d.mass, 100, 20000, where);
        d.wheelRadius = Figure(e, "wheelRadius", d.wheelRadius, 0.1f, 1.5f, where);
        d.maxSpeed = Figure(e, "maxSpeed", d.maxSpeed, 10, 400, where);
        d.torque = Figure(e, "motorTorque", d.torque, 10, 20000, where);
        d.brake = Figure(e, "brakeTorque", d.brake, 10, 20000, where);
        // Only "rear" and "all" change anything. "front", and an unknown word after its warning,
        // leave the front drive that the design starts with.
        const std::string drive = JsonGet<std::string>(e, "drive", "front", where);
        if (drive == "rear") d.drive = CarDrive::Rear;
        else if (drive == "all") d.drive = CarDrive::All;
        else if (drive != "front") Debug::LogWarning(where + ": drive: '" + drive + "' is not front, rear or all; front");
        // Height, distance and pitch in that order, taken or refused as one set; the single range
        // has to cover two lengths and an angle.
        const Vector3 view = Triple(e, "camera", {d.camHeight, d.camDistance, d.camPitch}, -30, 90, where);
        d.camHeight = view.x;
        d.camDistance = view.y;
        d.camPitch = view.z;
        return d;
    }
    HumanoidBuild Build(const json& e, const std::string& where) const {
        HumanoidBuild b;
        const std::string at = where + ": build";
        const json& build = Section(e, "build", at);
        b.height = Figure(build, "height", b.height, 1.2f, 2.4f, at);
        b.shoulderWidth = Figure(build, "shoulders", b.shoulderWidth, 0.2f, 0.9f, at);
        b.hipWidth = Figure(build, "hips", b.hipWidth, 0.1f, 0.5f, at);
        b.limbThickness = Figure(build, "limbs", b.limbThickness, 0.04f, 0.25f, at);
        b.torsoDepth = Figure(build, "torso", b.torsoDepth, 0.1f, 0.5f, at);
        return b;
    }
    CharacterLook Look(const json& e, const std::string& where) const {
        CharacterLook l;
        const std::string at = where + ": look";
        const json& look = Section(e, "look", at);
        l.skin = Colour(look, "skin", at, l.skin, true);
        l.shirt = Colour(look, "shirt", at, l.shirt, true);
        l.trousers = Colour(look, "trousers", at, l.trousers, true);
        l.shoes = Colour(look, "shoes", at, l.shoes, true);
        l.hair = Colour(look, "hair", at, l.hair, true);
        return l;
    }
};

// Overwrites the four bars with figures derived from the design, so it must run after the design
// is complete and again after any change to it.
void ShowBars(MenuCatalog::Car& car) {
    const TuningBars bars = BarsOf(car.design);
    car.info.speed = bars.speed;
    car.info.brake = bars.brake;
    car.info.power = bars.power;
    car.info.engine = bars.engine;
}

// Adds a default item only where a list is empty and leaves filled lists alone. The car also goes
// through ShowBars, so its bars agree with its default design.
void EnsureOneOfEach(MenuCatalog& c) {
    if (c.characters.empty()) {
        c.characters.emplace_back();
        c.characters.back().info.characterName = "Runner";
    }
    if (c.cars.empty()) {
        c.cars.emplace_back();
        c.cars.back().info.carName = "Street Car";
        ShowBars(c.cars.back());
    }
    if (c.guns.empty()) {
        c.guns.emplace_back();
        c.guns.back().info.gunName = "Pistol";
    }
}

// A bar from a figure: `low` shows a sliver, `high` a full bar.
float Bar(float value, float low, float high) { return Mathf::Clamp(10 + 90 * (value - low) / (high - low), 0.0f, 100.0f); }
}  // namespace

// Estimates the bars from the tuning alone. The default car (150 km/h, 1300 and 950 N m, 1200 kg,
// 0.34 m wheels, front drive) gets about 34.5 speed, 84.6 brake, 23.7 power and 43 engine. Mass
// and wheel radius are divisors and must not be zero; the limits in Reader::Design start above it.
TuningBars BarsOf(const CarDesign& d) {
    const float g = 9.81f;
    // Every layout puts twice the per-wheel torque on the road (four-wheel drive halves it per wheel).
    const float push = 2 * d.torque / d.wheelRadius;
    // What the driven wheels can hold: the front lifts under acceleration, the back squats.
    const float share = d.drive == CarDrive::All ? 1.0f : (d.drive == CarDrive::Front ? 0.45f : 0.55f);
    // The smaller of engine force and grip counts. For the default car the push is 2600 / 0.34,
    // about 7647 N, but the front wheels hold only 0.45 * 1200 * 9.81, about 5297 N, so more
    // torque would not raise its power bar.
    const float pull = std::min(push, share * d.mass * g);
    // Pull at half top speed, where the torque curve still gives about 60 %, per kilogram.
    const float powerToWeight = pull * 0.6f * (d.maxSpeed / 3.6f) * 0.5f / d.mass;
    // Deceleration from the brake torque of four wheels, capped at g. The default car reaches 3800
    // / (1200 * 0.34), about 9.3. Because of the cap the brake bar tops out near 96, not 100.
    const float braking = std::min(4 * d.brake / (d.mass * d.wheelRadius), g);
    // The values fill TuningBars by position, so their order must match its fields. A figure below
    // its low end can go negative before the clamp: a top speed of 100 works out at about -6.4 and
    // shows an empty bar.
    return {Bar(d.maxSpeed, 120, 230), Bar(braking, 6, 10), Bar(powerToWeight, 40, 140), Bar(2 * d.torque, 1500, 4500)};
}

MenuCatalog MenuCatalog::Load() { return Load(GameData::File("catalog.json")); }

// Each loop pushes one item per entry, replacing bad values instead of dropping the entry, so an
// item's position matches its place in the file's list.
MenuCatalog MenuCatalog::Load(const std::filesystem::path& path) {
    MenuCatalog c;
    json root;
    std::string error;
    if (!LoadJsonFile(path, root, error) || !root.is_object()) {
        // An empty error text is taken to mean that the file was parsed but its top level is not
        // an object.
        Debug::LogError(error.empty() ? path.string() + ": expected an object" : error);
        EnsureOneOfEach(c);
        return c;
    }
    Reader r{path.filename().string()};
    if (const json* list = r.List(root, "characters"))
        for (size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            Character ch;
            // The fallback name counts from 1, so an unnamed first entry becomes "Character 1"
            // although messages call it characters[0].
            ch.info.characterName = JsonGet<std::string>(e, "name", "Character " + std::to_string(i + 1), r.Where("characters", i));
            ch.info.price = r.Price(e, "characters", i);
            ch.info.speed = r.Stat(e, "characters", i, "speed");
            ch.info.power = r.Stat(e, "characters", i, "power");
            ch.info.health = r.Stat(e, "characters", i, "health");
            ch.info.strength = r.Stat(e, "characters", i, "strength");
            ch.build = r.Build(e, r.Where("characters", i));
            ch.look = r.Look(e, r.Where("characters", i));
            c.characters.push_back(std::move(ch));
        }
    if (const json* list = r.List(root, "vehicles"))
        for (size_t i = 0; i < list->size(); ++i) {
            const json& e = (*list)[i];
            Car car;
            car.info.carName = JsonGet<std::string>(e, "name", "Vehicle " + std::to_string(i + 1), r.Where("vehicles", i));
            car.info.price = r.Price(e, "vehicles", i);
            car.info.indexInGamePlay = JsonGet<int>(e, "indexInGamePlay", 0, r.Where("vehicles", i));
            if (car.info.indexInGamePlay < 0) {
                Debug::LogWarning(r.file + ": " + r.Field("vehicles", i, "indexInGamePlay") + ": negative, using 0");
                car.info.indexInGamePlay = 0;
            }
            car.design = r.Design(e, r.Where("vehicles", i));
            ShowBars(car);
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
            g.colour = r.Colour(e, "colour", r.Where("guns", i), g.colour, true);
            // A length outside 0.1..3 returns to the default of 0.8; it is not moved to the nearer
            // limit as the stats above are.
            g.length = JsonInRange(JsonGetOptional<float>(e, "length", g.length, r.Where("guns", i)), 0.1f, 3.0f, g.length,
                                   r.Where("guns", i), "length");
            c.guns.push_back(std::move(g));
        }
    // Has to come before the front() calls below, which are undefined on an empty vector.
    EnsureOneOfEach(c);
    // The first of each is free whatever the file says.
    c.characters.front().info.price = 0;
    c.cars.front().info.price = 0;
    c.guns.front().info.price = 0;

    // The block is optional: without it the link fields stay as they were constructed and nothing
    // is logged here.
    if (auto it = root.find("links"); it != root.end()) {
        const std::string where = r.file + ": links";
        c.storeAddress = JsonGetOptional<std::string>(*it, "store", "", where);
        c.packageIdentifier = JsonGetOptional<std::string>(*it, "packageIdentifier", "", where);
        c.developerPageAddress = JsonGetOptional<std::string>(*it, "developerPage", "", where);
        c.privacyPolicyAddress = JsonGetOptional<std::string>(*it, "privacyPolicy", "", where);
    }
    return c;
}
