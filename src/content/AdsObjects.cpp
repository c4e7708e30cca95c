/*
 * Builds the advert objects from ads.json: one object carrying the facade and both network
 * back-ends, with the countdown overlay as its child. AddAdsObjects creates the components first,
 * then reads settings over them, passing each present value as the fallback so that a setting the
 * file leaves out keeps its built-in value. ReadAdmob and ReadMax do the same for their own
 * sections and also fill the slot lists, in file order. AddSceneBanners stands apart: it makes a
 * separate object with the banner rows for a menu or gameplay scene.
 */
#include "content/AdsObjects.h"

#include <map>
#include <nlohmann/json.hpp>

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "ads/MaxMediation.h"
#include "ads/RemoteBanners.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"

namespace {
// Turns a name from the file into an enum value. An absent or empty name gives the fallback
// silently, while one that is not in the map gives it with a warning. The match is exact, so "top"
// does not find "Top".
template <class E>
E Named(const nlohmann::json& j, const char* field, const std::map<std::string, E>& names, E fallback,
        const std::string& file) {
    const std::string name = JsonGetOptional<std::string>(j, field, "", file);
    if (name.empty()) return fallback;
    if (auto it = names.find(name); it != names.end()) return it->second;
    Debug::LogWarning(file + ": " + field + ": '" + name + "' is not known; the default is kept");
    return fallback;
}

// Each entry of a network's "banners" list, with its two ids.
template <class Make>
void ForEachBanner(const nlohmann::json& network, const std::string& file, Make make) {
    // A network may leave out its banners, so an absent list is no error; a value of another type
    // is.
    auto banners = network.find("banners");
    if (banners == network.end()) return;
    if (!banners->is_array()) {
        Debug::LogError(file + ": banners: not a list; no banner slots");
        return;
    }
    for (const auto& j : *banners) {
        // Passed over without a message, and later banners move up one place.
        if (!j.is_object()) continue;
        // The entry goes along with its ids because each network reads position and size through
        // its own name maps.
        make(j, JsonGetOptional<std::string>(j, "android", "", file), JsonGetOptional<std::string>(j, "ios", "", file));
    }
}

// Reads one list of full-screen slots. An object with a missing id still makes a slot, with that
// id empty, but an entry of another type makes none and shifts those after it: in [A, 5, B], B
// ends up at index 1.
std::vector<_AdUnit> Units(const nlohmann::json& admob, const char* field, const std::string& file) {
    std::vector<_AdUnit> units;
    auto list = admob.find(field);
    if (list == admob.end()) return units;
    if (!list->is_array()) {
        Debug::LogError(file + ": admob." + field + ": not a list; no slots");
        return units;
    }
    for (const auto& j : *list) {
        if (!j.is_object()) {
            Debug::LogError(file + ": admob." + field + ": an entry is not an object; skipped");
            continue;
        }
        units.push_back({JsonGetOptional<std::string>(j, "android", "", file),
                         JsonGetOptional<std::string>(j, "ios", "", file)});
    }
    return units;
}

void ReadAdmob(const nlohmann::json& admob, AdmobManager& m, const std::string& file) {
    m._UseMediation = JsonGetOptional<bool>(admob, "useMediation", m._UseMediation, file);
    m._ExtraErrorLogs = JsonGetOptional<bool>(admob, "extraErrorLogs", m._ExtraErrorLogs, file);
    m._UseRemoteConfig = JsonGetOptional<bool>(admob, "useRemoteConfig", m._UseRemoteConfig, file);
    m.StopShowingAdsOnLowEndDevices =
        JsonGetOptional<bool>(admob, "stopShowingAdsOnLowEndDevices", m.StopShowingAdsOnLowEndDevices, file);
    m.minRamSize_GB = JsonGetOptional<int>(admob, "minRamSize_GB", m.minRamSize_GB, file);
    m.Advanced.HideAllBannersWhenFullScreenAdShown = JsonGetOptional<bool>(
        admob, "hideAllBannersWhenFullScreenAdShown", m.Advanced.HideAllBannersWhenFullScreenAdShown, file);
    m.Advanced.OnlyHideTopBannersWhenAppOpenShown = JsonGetOptional<bool>(
        admob, "onlyHideTopBannersWhenAppOpenShown", m.Advanced.OnlyHideTopBannersWhenAppOpenShown, file);

    // The names the file may use, built once on the first call. Each network has its own map
    // because the spellings differ: the default position is "Bottom" here but "BottomCenter" in
    // ReadMax.
    static const std::map<std::string, AdMobAdPosition> positions = {
        {"Top", AdMobAdPosition::Top},           {"Bottom", AdMobAdPosition::Bottom},
        {"TopLeft", AdMobAdPosition::TopLeft},   {"TopRight", AdMobAdPosition::TopRight},
        {"BottomLeft", AdMobAdPosition::BottomLeft}, {"BottomRight", AdMobAdPosition::BottomRight},
        {"Center", AdMobAdPosition::Center}};
    static const std::map<std::string, BannerAdSize> sizes = {
        {"Banner", BannerAdSize::Banner},
        {"MediumRectangle", BannerAdSize::MediumRectangle},
        {"IABBanner", BannerAdSize::IABBanner},
        {"Leaderboard", BannerAdSize::Leaderboard},
        {"adaptiveSize", BannerAdSize::adaptiveSize},
        {"adaptiveCustomSize_500", BannerAdSize::adaptiveCustomSize_500},
        {"collapsible", BannerAdSize::collapsible}};
    // Banners are appended to what the manager already holds. The ids arrive by value so that they
    // can be moved into the slot.
    ForEachBanner(admob, file, [&](const nlohmann::json& j, std::string android, std::string ios) {
        m._BannerAdUnit.push_back({std::move(android), std::move(ios),
                                   Named(j, "position", positions, AdMobAdPosition::Bottom, file),
                                   Named(j, "size", sizes, BannerAdSize::Banner, file)});
    });
    // These three lists are replaced, not appended to: a missing or malformed one leaves the
    // manager with no slots of that kind.
    m._InterstitialAdUnit = Units(admob, "interstitials", file);
    m._RewardedAdUnit = Units(admob, "rewarded", file);
    m._RewardedInterstitalAdUnit = Units(admob, "rewardedInterstitials", file);
    // Unlike the lists above, an absent section leaves the unit as it was; a section without ids
    // sets both to empty.
    if (auto appOpen = admob.find("appOpen"); appOpen != admob.end() && appOpen->is_object())
        m._AppOpenAdUnit = {JsonGetOptional<std::string>(*appOpen, "android", "", file),
                            JsonGetOptional<std::string>(*appOpen, "ios", "", file)};
}

// The Max counterpart of Units, where one slot holds several ids instead of one per platform. A
// list or entry of the wrong type is skipped without a message.
std::vector<MaxFullScreenUnit> MaxUnits(const nlohmann::json& max, const char* field, const std::string& file) {
    std::vector<MaxFullScreenUnit> units;
    auto list = max.find(field);
    if (list == max.end() || !list->is_array()) return units;
    for (const auto& j : *list) {
        if (!j.is_object()) continue;
        auto ids = JsonGetOptional<std::vector<std::string>>(j, "android", {}, file);
        // Exactly three ids are read next, so the list is padded or cut to fit: ["a"] becomes "a",
        // "", "" and a fourth id is dropped. Without this a short list would be indexed past its
        // end.
        ids.resize(3);
        units.push_back({ids[0], ids[1], ids[2], "", "", ""});
    }
    return units;
}

// Follows the pattern of ReadAdmob: plain settings fall back to the present value, banners are
// appended, and the full-screen lists are replaced.
void ReadMax(const nlohmann::json& max, MaxMediation& m, const std::string& file) {
    m._UseRemoteConfig = JsonGetOptional<bool>(max, "useRemoteConfig", m._UseRemoteConfig, file);
    m.StopShowingAdsOnLowEndDevices =
        JsonGetOptional<bool>(max, "stopShowingAdsOnLowEndDevices", m.StopShowingAdsOnLowEndDevices, file);
    m.minRamSize_GB = JsonGetOptional<int>(max, "minRamSize_GB", m.minRamSize_GB, file);
    static const std::map<std::string, _bannerPosition> positions = {
        {"TopLeft", _bannerPosition::TopLeft},       {"TopCenter", _bannerPosition::TopCenter},
        {"TopRight", _bannerPosition::TopRight},     {"Centered", _bannerPosition::Centered},
        {"CenterLeft", _bannerPosition::CenterLeft}, {"CenterRight", _bannerPosition::CenterRight},
        {"BottomLeft", _bannerPosition::BottomLeft}, {"BottomCenter", _bannerPosition::BottomCenter},
        {"BottomRight", _bannerPosition::BottomRight}};
    static const std::map<std::string, BannerSize> sizes = {
        {"Banner", BannerSize::Banner}, {"Adaptive", BannerSize::Adaptive}, {"MediumRectangle", BannerSize::MediumRectangle}};
    ForEachBanner(max, file, [&](const nlohmann::json& j, std::string android, std::string ios) {
        m._BannerAdUnit.push_back({std::move(android), std::move(ios),
                                   Named(j, "position", positions, _bannerPosition::BottomCenter, file),
                                   Named(j, "size", sizes, BannerSize::Banner, file)});
    });
    m._InterstitialAdUnit = MaxUnits(max, "interstitials", file);
    m._RewardedAdUnit = MaxUnits(max, "rewarded", file);
    if (auto appOpen = max.find("appOpen"); appOpen != max.end() && appOpen->is_object()) {
        auto ids = JsonGetOptional<std::vector<std::string>>(*appOpen, "android", {}, file);
        // Padded as in MaxUnits; with no "android" list all three ids are empty.
        ids.resize(3);
        m._AppOpenAdUnit = {ids[0], ids[1], ids[2], "", "", ""};
    }
}

// The "advert in 3, 2, 1" overlay and the cover over the banner areas, below the adverts.
_loadingAdStuff Overlay(Transform* parent, const _loadingAdStuff& options) {
    // Works on a copy, so the result carries the caller's options together with refs to the
    // objects built here.
    _loadingAdStuff o = options;
    auto* canvas = ui::Canvas("Canvas_Ads", 1900);
    canvas->transform()->SetParent(parent, false);
    Transform* c = canvas->transform();

    auto* cover = ui::Node(c, "BlackBackgroundImageForBanners", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
    // Anchor and pivot share the same edge, so each strip reaches 150 units inward from it: on the
    // 1080-high cover the top one spans 930 to 1080 and the bottom one 0 to 150.
    ui::Box(cover->transform(), "Top", {{0.5f, 1}, {0, 0}, {1920, 150}, {0.5f, 1}}, palette::Night);
    ui::Box(cover->transform(), "Bottom", {{0.5f, 0}, {0, 0}, {1920, 150}, {0.5f, 0}}, palette::Night);
    // Starts hidden; the ref stored next is how the holder of the settings can show it.
    cover->SetActive(false);
    o.BlackBackgroundImageForBanners = Ref<GameObject>(cover);

    auto* background = ui::Panel(c, "FullScreenBackGround", Color(0, 0, 0, 0.75f));
    background->SetActive(false);
    o._FullScreenBackGround = Ref<GameObject>(background);

    auto* panel = ui::Node(c, "TimerPanel", {{0.5f, 0.5f}, {0, 0}, {760, 420}});
    ui::Box(panel->transform(), "Window", {{0.5f, 0.5f}, {0, 0}, {760, 420}}, palette::Shadow);
    ui::Label(panel->transform(), "Title", "ADVERT IN", {{0.5f, 1}, {0, -80}, {700, 100}}, 64,
              TextAnchor::MiddleCenter, palette::Sun);
    // Both countdown styles are built whatever ShowLoadingBar says, and both refs are returned, so
    // the choice can be made later.
    auto* integer = ui::Node(panel->transform(), "LoadingType_Integer", {{0.5f, 0.5f}, {0, -40}, {700, 220}});
    o._CountdownDisplay = Ref<Text>(ui::Label(integer->transform(), "CountdownDisplay", "3",
                                              {{0.5f, 0.5f}, {0, 0}, {400, 200}}, 160));
    auto* bar = ui::Node(panel->transform(), "LoadingType_Bar", {{0.5f, 0.5f}, {0, -60}, {640, 60}});
    o.Loading_Bar = Ref<Image>(ui::FillBar(bar->transform(), "Loading_Bar", {{0.5f, 0.5f}, {0, 0}, {600, 48}},
                                           palette::Night, palette::Sky));
    o.LoadingType_Integer = Ref<GameObject>(integer);
    o.LoadingType_Bar = Ref<GameObject>(bar);
    o._Timer_Panel = Ref<GameObject>(panel);
    return o;
}
}  // namespace

void AddAdsObjects() {
    const auto path = GameData::File("ads.json");
    const std::string file = path.string();
    nlohmann::json root = nlohmann::json::object();
    std::string error;
    if (!LoadJsonFile(path, root, error)) {
        Debug::LogError(error + "; adverts start with the built-in settings and no slots");
        // Set again so that, whatever a failed load left behind, the lookups below see an empty
        // object and use their defaults.
        root = nlohmann::json::object();
    }

    auto* go = GameObject::Create("AdsController");
    // The facade first: its start-up hands the test switch to the back-end.
    auto* ads = go->AddComponent<AdsController>();
    auto* admob = go->AddComponent<AdmobManager>();
    auto* max = go->AddComponent<MaxMediation>();
    ads->TestMode = JsonGetOptional<bool>(root, "testMode", ads->TestMode, file);
    ads->DebugMode = JsonGetOptional<bool>(root, "debugMode", ads->DebugMode, file);
    // One setting in the file governs the facade and both back-ends, so the three cannot start
    // with different test modes.
    admob->_TestMode = max->_TestMode = ads->TestMode;
    ads->_admobManager = Ref<AdmobManager>(admob);
    ads->_maxMediation = Ref<MaxMediation>(max);
    ads->menuRewardedPlacement = JsonGetOptional<std::string>(root, "menuRewardedPlacement", ads->menuRewardedPlacement, file);
    if (auto priority = root.find("adPriority"); priority != root.end() && priority->is_array()) {
        // The built-in order is dropped only once the file is known to hold a list. Names are then
        // taken in file order, so ["Max", "AdMob"] puts Max first, and an empty list leaves no
        // network at all.
        ads->adPriority.clear();
        static const std::map<std::string, AdNetwork> networks = {{"AdMob", AdNetwork::AdMob}, {"Max", AdNetwork::Max}};
        for (const auto& n : *priority) {
            // get<std::string>() throws on a value that is not a string, so a number takes the
            // same path as an unknown name: a warning, and no entry.
            auto it = n.is_string() ? networks.find(n.get<std::string>()) : networks.end();
            if (it == networks.end()) Debug::LogWarning(file + ": adPriority: " + n.dump() + " is not AdMob or Max");
            else ads->adPriority.push_back(it->second);
        }
    }
    _loadingAdStuff options;
    if (auto loading = root.find("loading"); loading != root.end() && loading->is_object()) {
        options.ShowLoadingBar = JsonGetOptional<bool>(*loading, "showLoadingBar", options.ShowLoadingBar, file);
        options.ShowWhenLoaded = JsonGetOptional<bool>(*loading, "showWhenLoaded", options.ShowWhenLoaded, file);
        options.ShowBackground = JsonGetOptional<bool>(*loading, "showBackground", options.ShowBackground, file);
        options.PauseTimeScale = JsonGetOptional<bool>(*loading, "pauseTimeScale", options.PauseTimeScale, file);
        options._CountdownTime = JsonGetOptional<int>(*loading, "countdownSeconds", options._CountdownTime, file);
        // Both ends are allowed: 0 and 10 stay. A value outside is replaced, not clamped, so 11
        // becomes 3 rather than 10.
        if (options._CountdownTime < 0 || options._CountdownTime > 10) {
            Debug::LogWarning(file + ": loading.countdownSeconds: " + std::to_string(options._CountdownTime) +
                              " is outside 0..10; 3 used");
            options._CountdownTime = 3;
        }
    }
    // Runs after the options are read, since Overlay copies them, and also without a "loading"
    // section, when the defaults apply.
    ads->_LoadingAdStuff = Overlay(go->transform(), options);
    // A section that is missing or not an object is skipped; its back-end is still on the object,
    // with its built-in settings.
    if (auto section = root.find("admob"); section != root.end() && section->is_object())
        ReadAdmob(*section, *admob, file);
    if (auto section = root.find("max"); section != root.end() && section->is_object()) ReadMax(*section, *max, file);
}

// Menu and gameplay scenes get the same three rows and differ only in the key prefix: the first
// key is "gp_bannerleft" in gameplay and "menu_bannerleft" otherwise, with the number 0 in both.
void AddSceneBanners(bool gameplay) {
    auto* banners = GameObject::Create("Banners")->AddComponent<RemoteBanners>();
    const char* prefix = gameplay ? "gp_" : "menu_";
    // The prefix is made a std::string first because two character pointers cannot be joined with
    // +.
    banners->rows = {{std::string(prefix) + "bannerleft", 0},
                     {std::string(prefix) + "bannerright", 1},
                     {std::string(prefix) + "adaptive", 2}};
}
