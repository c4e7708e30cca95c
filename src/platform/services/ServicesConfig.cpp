/*
 * Turns the services' JSON file into a ServicesConfig by laying the file's fields over built-in
 * defaults. Fields wraps one JSON object with its place in the file, and its readers write to
 * their target only when a value passes the checks, so a bad entry costs that entry and not the
 * whole file. ParseServicesConfig walks the sections and hands networks to ParseNetwork, which
 * uses ParseBehaviour for each format. Ad unit overrides are checked on load but kept as JSON, and
 * ServicesConfig::Behaviour lays them over the format's values at each lookup.
 */
#include "platform/services/ServicesConfig.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace {
using json = nlohmann::json;

// Reads the fields of one object. Problems name the file, the object's path and
// the field, and keep the value that was there.
struct Fields {
    // Only a reference: the JSON document must outlive this reader and the children made from it.
    const json& object;
    std::string file;
    std::string path;  // of the object inside the file, e.g. "networks.AdMob"
    // Silences warnings but not the checks; used when overrides already reported on load are
    // applied again.
    bool quiet = false;

    std::string Where() const { return path.empty() ? file : file + ": " + path; }
    // An empty key means the problem is with the object itself. A bad initSeconds under
    // networks.AdMob is reported as the file name, then "networks.AdMob: initSeconds: " and the
    // problem.
    void Warn(std::string_view key, const std::string& problem) const {
        if (quiet) return;
        const std::string field = key.empty() ? "" : std::string(key) + ": ";
        Debug::LogWarning(Where() + ": " + field + problem + "; using the default");
    }
    // Returns null for an absent key, and also when the wrapped value is not an object, so a
    // section of the wrong type reads as having no fields. An explicit JSON null is found and then
    // fails the caller's type check.
    const json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // Extends the dotted path for messages, so "formats" under "networks.AdMob" becomes
    // "networks.AdMob.formats", and passes the quiet flag down.
    Fields Child(const char* key, const json& value) const {
        return {value, file, path.empty() ? key : path + "." + key, quiet};
    }

    // Both bounds are inclusive. A missing key leaves out as it was without a warning; a wrong
    // type or an outside value leaves it too, but warns.
    void Number(const char* key, double& out, double lo, double hi) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) return Warn(key, std::string("expected a number, got ") + v->type_name());
        const double d = v->get<double>();
        // Written as a negated range test so that NaN, which fails every comparison, is refused as
        // well.
        if (!(d >= lo && d <= hi))
            return Warn(key,
                        "value " + v->dump() + " is outside " + json(lo).dump() + ".." + json(hi).dump());
        out = d;
    }
    void Int(const char* key, int& out, int lo = std::numeric_limits<int>::min(),
             int hi = std::numeric_limits<int>::max()) const {
        const json* v = Find(key);
        if (!v) return;
        // The stored JSON type decides, so 5 is accepted while 5.0 is refused.
        if (!v->is_number_integer())
            return Warn(key, std::string("expected a whole number, got ") + v->dump());
        // Read in a wider type first, so that 3000000000 is reported as out of range instead of
        // being narrowed to some other int.
        const long long n = v->get<long long>();
        if (n < lo || n > hi) return Warn(key, "value " + v->dump() + " is out of range");
        out = static_cast<int>(n);
    }
    void Bool(const char* key, bool& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) return Warn(key, std::string("expected true or false, got ") + v->type_name());
        out = v->get<bool>();
    }
    void Text(const char* key, std::string& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return Warn(key, std::string("expected a text, got ") + v->type_name());
        out = v->get<std::string>();
    }
    // Accepts either form: 5 becomes {5, 5} and [1, 2] becomes {1, 2}. [2, 1] is refused because
    // the minimum must not exceed the maximum, and both ends must lie within lo..hi.
    void Range(const char* key, ValueRange& out, double lo, double hi) const {
        const json* v = Find(key);
        if (!v) return;
        auto inside = [&](const json& n) {
            return n.is_number() && n.get<double>() >= lo && n.get<double>() <= hi;
        };
        if (inside(*v)) {
            out = {v->get<double>(), v->get<double>()};
        } else if (v->is_array() && v->size() == 2 && inside((*v)[0]) && inside((*v)[1]) &&
                   (*v)[0].get<double>() <= (*v)[1].get<double>()) {
            out = {(*v)[0].get<double>(), (*v)[1].get<double>()};
        } else {
            Warn(key, "expected a number or [min, max] within " + json(lo).dump() + ".." + json(hi).dump() +
                          ", got " + v->dump());
        }
    }
    // Typos are the usual reason a setting "does nothing": say so.
    void WarnUnknown(std::initializer_list<std::string_view> known) const {
        if (quiet) return;
        for (const auto& [key, value] : object.items()) {
            if (key.empty() || key[0] == '_' || key[0] == '$') continue;  // comments
            bool found = false;
            for (auto k : known) found = found || key == k;
            if (!found) Debug::LogWarning(Where() + ": " + key + ": unknown field, ignored");
        }
    }
};

// Compares against the names RevenuePrecisionKey gives, so the spellings are not repeated here. On
// no match out stays untouched, which lets ParseBehaviour pass its live field directly.
bool ParsePrecision(const std::string& text, RevenuePrecision& out) {
    for (auto p : {RevenuePrecision::Unknown, RevenuePrecision::Estimated, RevenuePrecision::PublisherDefined,
                   RevenuePrecision::Precise}) {
        if (text == RevenuePrecisionKey(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

// Overlays fields on whatever b already holds. The same code serves a format section over the
// built-in values, the trial run for an ad unit on load, and the quiet override at lookup, so a
// field added here works in all three.
void ParseBehaviour(const Fields& f, AdBehaviour& b) {
    if (!f.object.is_object()) return f.Warn("", "expected an object");
    f.WarnUnknown({"fillRate", "loadLatency", "failures", "revenue", "precision", "currency", "showSeconds",
                   "earlyCloseChance", "clickChance", "refreshSeconds", "sourceName", "rewardLabel",
                   "rewardAmount"});
    constexpr double kBig = 1e6;
    f.Number("fillRate", b.fillRate, 0.0, 1.0);
    f.Range("loadLatency", b.loadLatency, 0.0, 600.0);
    f.Range("revenue", b.revenue, 0.0, kBig);
    f.Range("showSeconds", b.showSeconds, 0.0, 600.0);
    f.Number("earlyCloseChance", b.earlyCloseChance, 0.0, 1.0);
    f.Number("clickChance", b.clickChance, 0.0, 1.0);
    f.Number("refreshSeconds", b.refreshSeconds, 1.0, 3600.0);
    f.Number("rewardAmount", b.rewardAmount, 0.0, kBig);
    f.Text("currency", b.currency);
    f.Text("sourceName", b.sourceName);
    f.Text("rewardLabel", b.rewardLabel);
    if (const json* p = f.Find("precision")) {
        // The type test must come first, because get<std::string>() throws on a value that is not
        // a string.
        if (!p->is_string() || !ParsePrecision(p->get<std::string>(), b.precision))
            f.Warn(
                "precision",
                "expected \"unknown\", \"estimated\", \"publisherDefined\" or \"precise\", got " + p->dump());
    }
    if (const json* list = f.Find("failures")) {
        // Collected aside and swapped in only when every entry is valid: one bad entry keeps the
        // whole previous list, and a good list replaces it without merging.
        std::vector<AdFailure> failures;
        // An empty list is refused, since an unfilled load needs a failure to draw.
        bool ok = list->is_array() && !list->empty();
        for (size_t i = 0; ok && i < list->size(); ++i) {
            const json& e = (*list)[i];
            // The order matters: each contains() guards the [] after it, because reading a missing
            // key from a const JSON object is undefined. The in_range test keeps codes too large
            // for int from being narrowed below.
            ok = e.is_object() && e.contains("code") && e["code"].is_number_integer() &&
                 std::in_range<int>(e["code"].get<long long>()) && e.contains("message") &&
                 e["message"].is_string();
            if (ok) failures.push_back({e["code"].get<int>(), e["message"].get<std::string>()});
        }
        if (ok) {
            b.failures = std::move(failures);
        } else {
            f.Warn("failures",
                   "expected a non-empty list of {\"code\": whole number, \"message\": text}, got " +
                       list->dump());
        }
    }
}

// Overlays one network's section on the built-in values already in n. Adapters are replaced as a
// whole list, formats are merged field by field, and ad units are stored for later lookup.
void ParseNetwork(const Fields& f, AdNetworkConfig& n) {
    if (!f.object.is_object()) return f.Warn("", "expected an object");
    f.WarnUnknown({"initSeconds", "initSucceeds", "adapters", "formats", "adUnits"});
    f.Number("initSeconds", n.initSeconds, 0.0, 600.0);
    f.Bool("initSucceeds", n.initSucceeds);
    if (const json* list = f.Find("adapters")) {
        std::vector<AdapterConfig> adapters;
        // Unlike the failures list, an empty list is valid here and leaves the network without
        // adapters.
        bool ok = list->is_array();
        for (size_t i = 0; ok && i < list->size(); ++i) {
            const json& e = (*list)[i];
            // "ready" may be left out and then counts as true, but if present it must be a
            // boolean.
            ok = e.is_object() && e.contains("name") && e["name"].is_string() &&
                 (!e.contains("ready") || e["ready"].is_boolean());
            if (ok) adapters.push_back({e["name"].get<std::string>(), e.value("ready", true)});
        }
        if (ok) {
            n.adapters = std::move(adapters);
        } else {
            f.Warn("adapters", "expected a list of {\"name\": text, \"ready\": true or false}");
        }
    }
    if (const json* formats = f.Find("formats")) {
        const Fields ff = f.Child("formats", *formats);
        if (!formats->is_object()) {
            ff.Warn("", "expected an object");
        } else {
            ff.WarnUnknown({"banner", "mrec", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"});
            // The enum value is the index into n.formats, so the format enum and the array must
            // stay in step.
            for (AdSimFormat format : kAllAdSimFormats) {
                const char* key = AdSimFormatKey(format);
                if (const json* fj = ff.Find(key))
                    ParseBehaviour(ff.Child(key, *fj), n.formats[static_cast<size_t>(format)]);
            }
        }
    }
    if (const json* units = f.Find("adUnits")) {
        // Returning early skips nothing else, as this is the last section; a section added below
        // would be skipped.
        if (!units->is_object()) return f.Warn("adUnits", "expected an object keyed by ad unit id");
        const Fields uf = f.Child("adUnits", *units);
        for (const auto& [id, value] : units->items()) {
            // Ids starting with _ or $ are treated as comments, as in WarnUnknown, so they can
            // never name an ad unit.
            if (!id.empty() && (id[0] == '_' || id[0] == '$')) continue;
            AdBehaviour probe;  // validates once, with messages; lookups apply it quietly
            ParseBehaviour(uf.Child(id.c_str(), value), probe);
            // The raw object is kept rather than the probe, because the probe cannot tell which
            // fields the file set. Bad fields inside it stay too, and are skipped again at each
            // lookup.
            if (value.is_object()) n.adUnits[id] = value;
        }
    }
}

// Revenue and show time become fixed ranges with min equal to max: 0.006 gives {0.006, 0.006}.
// Fields not set here keep AdBehaviour's own initial values.
AdBehaviour MakeBehaviour(double fill, ValueRange latency, double revenue, double seconds,
                          std::vector<AdFailure> failures) {
    AdBehaviour b;
    b.fillRate = fill;
    b.loadLatency = latency;
    b.revenue = {revenue, revenue};
    b.showSeconds = {seconds, seconds};
    b.failures = std::move(failures);
    return b;
}
}  // namespace

ServicesConfig ServicesConfig::Defaults() {
    ServicesConfig c;
    const std::vector<AdFailure> admobFailures = {{3, "No fill."}, {2, "Network error."}};
    const std::vector<AdFailure> maxFailures = {{204, "No Fill"}, {-1009, "No Network"}};
    for (AdSimNetwork network : {AdSimNetwork::AdMob, AdSimNetwork::Max}) {
        const auto& failures = network == AdSimNetwork::AdMob ? admobFailures : maxFailures;
        auto& f = c.Network(network).formats;
        auto at = [&](AdSimFormat format) -> AdBehaviour& { return f[static_cast<size_t>(format)]; };
        at(AdSimFormat::Banner) = MakeBehaviour(0.95, {0.3, 1.2}, 0.0005, 0.0, failures);
        at(AdSimFormat::MediumRectangle) = MakeBehaviour(0.9, {0.4, 1.4}, 0.0015, 0.0, failures);
        at(AdSimFormat::Interstitial) = MakeBehaviour(0.9, {0.5, 1.5}, 0.006, 5.0, failures);
        at(AdSimFormat::Rewarded) = MakeBehaviour(0.85, {0.6, 2.0}, 0.015, 15.0, failures);
        at(AdSimFormat::RewardedInterstitial) = MakeBehaviour(0.85, {0.6, 2.0}, 0.012, 10.0, failures);
        at(AdSimFormat::AppOpen) = MakeBehaviour(0.9, {0.5, 1.5}, 0.004, 5.0, failures);
        // Has to follow the assignments above, since each of them replaces the whole AdBehaviour
        // and would put the chance back to 0.
        at(AdSimFormat::Rewarded).earlyCloseChance = 0.1;
        at(AdSimFormat::RewardedInterstitial).earlyCloseChance = 0.1;
        for (auto& b : f) b.sourceName = network == AdSimNetwork::AdMob ? "AdMob" : "AppLovin";
    }
    c.Network(AdSimNetwork::AdMob).adapters = {{"AdMobNetwork", true}, {"MaxMediationAdapter", true}};
    c.Network(AdSimNetwork::Max).adapters = {{"MaxNetwork", true}};
    return c;
}

AdBehaviour ServicesConfig::Behaviour(AdSimNetwork network, AdSimFormat format,
                                      const std::string& adUnitId) const {
    const AdNetworkConfig& n = Network(network);
    AdBehaviour b = n.formats[static_cast<size_t>(format)];
    if (auto it = n.adUnits.find(adUnitId); it != n.adUnits.end())
        ParseBehaviour({it->second, "", "", true}, b);
    return b;
}

ServicesConfig ParseServicesConfig(const json& root, std::string_view fileForErrors) {
    ServicesConfig c = ServicesConfig::Defaults();
    const Fields top{root, std::string(fileForErrors), "", false};
    // Checked before the sections are read: without an object there is nothing to overlay, so the
    // untouched defaults are returned.
    if (!root.is_object()) {
        Debug::LogError(std::string(fileForErrors) +
                        ": expected a JSON object; using the built-in service behaviour");
        return c;
    }
    top.WarnUnknown({"seed", "networks", "consent", "remoteConfig", "analytics", "connectivity", "trackingStatus"});
    if (const json* seed = top.Find("seed")) {
        // The unsigned test comes first so that seeds above the signed 64-bit maximum are
        // accepted; the second test admits a signed value that is not negative.
        if (seed->is_number_unsigned() || (seed->is_number_integer() && seed->get<long long>() >= 0))
            c.seed = seed->get<uint64_t>();
        else
            top.Warn("seed", "expected a whole number of 0 or more, got " + seed->dump());
    }
    if (const json* networks = top.Find("networks")) {
        const Fields nf = top.Child("networks", *networks);
        // These names must agree with AdSimNetworkName, which supplies the keys looked up below;
        // otherwise a section that is read would be reported as unknown.
        nf.WarnUnknown({"AdMob", "MAX"});
        for (AdSimNetwork network : {AdSimNetwork::AdMob, AdSimNetwork::Max}) {
            const char* name = AdSimNetworkName(network);
            if (const json* n = nf.Find(name)) ParseNetwork(nf.Child(name, *n), c.Network(network));
        }
    }
    if (const json* consent = top.Find("consent")) {
        const Fields f = top.Child("consent", *consent);
        f.WarnUnknown({"inEea", "seconds", "updateError", "formError"});
        f.Bool("inEea", c.consent.inEea);
        f.Number("seconds", c.consent.seconds, 0.0, 600.0);
        f.Text("updateError", c.consent.updateError);
        f.Text("formError", c.consent.formError);
    }
    if (const json* rc = top.Find("remoteConfig")) {
        const Fields f = top.Child("remoteConfig", *rc);
        f.WarnUnknown({"url", "timeoutSeconds", "fetchSeconds", "throttleMaxFetches", "throttleWindowSeconds",
                       "dependencyStatus", "serverValues"});
        auto& s = c.remoteConfig;
        f.Text("url", s.url);
        f.Number("timeoutSeconds", s.timeoutSeconds, 0.1, 120.0);
        f.Range("fetchSeconds", s.fetchSeconds, 0.0, 600.0);
        // The lower bound of 1 means a file cannot set a window that allows no fetches.
        f.Int("throttleMaxFetches", s.throttleMaxFetches, 1);
        f.Number("throttleWindowSeconds", s.throttleWindowSeconds, 0.0, 1e7);
        if (const json* d = f.Find("dependencyStatus")) {
            if (!d->is_string() || !ParseDependencyStatus(d->get<std::string>(), s.dependencyStatus))
                f.Warn("dependencyStatus",
                       "expected \"available\", \"disabled\", \"invalid\", \"missing\", "
                       "\"permission\", \"updateRequired\", \"updating\" or \"other\", got " +
                           d->dump());
        }
        if (const json* v = f.Find("serverValues")) {
            // Replaces the default object as a whole, and the values inside are not checked here.
            if (v->is_object())
                s.serverValues = *v;
            else
                f.Warn("serverValues", std::string("expected an object, got ") + v->type_name());
        }
    }
    if (const json* an = top.Find("analytics")) {
        const Fields f = top.Child("analytics", *an);
        f.WarnUnknown({"flushSeconds", "collectionEnabled", "initSeconds", "impressionInitCode",
                       "attributionCode", "attributionData"});
        auto& a = c.analytics;
        // The upper bound equals the default of 1.0, so a file can lower this value but not raise
        // it.
        f.Number("flushSeconds", a.flushSeconds, 0.0, 1.0);
        f.Bool("collectionEnabled", a.collectionEnabled);
        f.Number("initSeconds", a.initSeconds, 0.0, 600.0);
        // No bounds are passed, so any int is accepted, negative codes included.
        f.Int("impressionInitCode", a.impressionInitCode);
        f.Int("attributionCode", a.attributionCode);
        f.Text("attributionData", a.attributionData);
    }
    if (const json* cn = top.Find("connectivity")) {
        const Fields f = top.Child("connectivity", *cn);
        f.WarnUnknown({"probeUrl"});
        f.Text("probeUrl", c.connectivity.probeUrl);
    }
    if (const json* t = top.Find("trackingStatus")) {
        if (!t->is_string() || !ParseTrackingAuthorizationStatus(t->get<std::string>(), c.trackingStatus))
            top.Warn(
                "trackingStatus",
                "expected \"notDetermined\", \"restricted\", \"denied\" or \"authorized\", got " + t->dump());
    }
    return c;
}

// Assigns out on both paths, so nothing the caller had in it survives. True means the file was
// read as JSON, even if some fields, or a root that is not an object, fell back to the defaults.
bool LoadServicesConfig(const std::filesystem::path& path, ServicesConfig& out) {
    json root;
    std::string error;
    if (!LoadJsonFile(path, root, error)) {
        Debug::LogError(error + "; using the built-in service behaviour");
        out = ServicesConfig::Defaults();
        return false;
    }
    out = ParseServicesConfig(root, path.string());
    return true;
}
