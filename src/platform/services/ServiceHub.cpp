/*
 * Holds the state the simulated services share (the active configuration, the seeded random
 * streams, the wall-clock epoch and the run's generation number) and passes frame, quit and reset
 * on to them. Each frame the scheduler moves the clock and runs due work before the advert
 * simulator and the analytics log tick. Configure replaces the configuration and drops the streams
 * together, so later draws start again from the new seed.
 */
#include "platform/services/ServiceHub.h"

#include <cstdio>
#include <ctime>
#include <map>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/Device.h"
#include "platform/services/EventLoggerService.h"
#include "platform/services/FunnelService.h"
#include "platform/services/ImpressionService.h"
#include "platform/services/MaxSdk.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceScheduler.h"
#include "platform/services/TrackingPermission.h"

namespace {
ServicesConfig g_config = ServicesConfig::Defaults();
// Map nodes do not move, so a reference from RandomStream survives later insertions, but Configure
// and Reset clear the map and end its life.
std::map<std::string, ServiceRandom> g_streams;
std::chrono::system_clock::time_point g_epoch = std::chrono::system_clock::now();
unsigned g_generation = 1;
}  // namespace

void ServiceHub::Configure(const ServicesConfig& config) {
    g_config = config;
    g_streams.clear();
    TrackingPermission::SetStatus(config.trackingStatus);
}

bool ServiceHub::LoadConfig(const std::filesystem::path& file) {
    ServicesConfig config;
    const bool ok = LoadServicesConfig(file, config);
    // Applied even after a failed load, because LoadServicesConfig has then filled config with the
    // defaults.
    Configure(config);
    if (ok)
        Debug::Log("Services: behaviour from " + file.string() + " (seed " + std::to_string(config.seed) +
                   ")");
    return ok;
}

const ServicesConfig& ServiceHub::Config() {
    return g_config;
}

void ServiceHub::Update(float unscaledDeltaTime) {
    // A zero, negative or NaN frame time fails the comparison and counts as 0; work already due
    // still runs.
    ServiceScheduler::Advance(unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0);
    AdSimulator::Tick();
    AnalyticsLog::Tick();
}

void ServiceHub::Shutdown() {
    AnalyticsLog::Flush();
    HttpClient::Shutdown();
}

void ServiceHub::Reset() {
    ++g_generation;
    // Drops pending timers without running them and sets service time to 0; g_epoch is taken again
    // below so that 0 maps to the present wall time.
    ServiceScheduler::Clear();
    g_config = ServicesConfig::Defaults();
    g_streams.clear();
    g_epoch = std::chrono::system_clock::now();
    AdSimulator::Reset();
    AdMobSdk::Reset();
    MaxSdk::Reset();
    ConsentInformation::ResetState();
    AppStateNotifier::Reset();
    RemoteConfigService::Reset();
    AnalyticsLog::Reset();
    EventLoggerService::Reset();
    FunnelService::Reset();
    ImpressionService::Reset();
    Device::Reset();
    TrackingPermission::SetStatus(TrackingAuthorizationStatus::NotDetermined);
}

double ServiceHub::Now() {
    return ServiceScheduler::Now();
}

std::chrono::system_clock::time_point ServiceHub::WallTime(double serviceSeconds) {
    return g_epoch + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(serviceSeconds));
}

std::string ServiceHub::TimeText(double serviceSeconds) {
    const auto t = WallTime(serviceSeconds);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // Whole seconds go through strftime and the rest becomes the fraction: 1500 ms gives second 1
    // and ".500Z".
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms % 1000));
    return text;
}

ServiceRandom& ServiceHub::RandomStream(const std::string& key) {
    auto it = g_streams.find(key);
    // ForKey depends on seed and key alone, so the order in which streams are first requested does
    // not matter.
    if (it == g_streams.end()) it = g_streams.emplace(key, ServiceRandom::ForKey(g_config.seed, key)).first;
    return it->second;
}

unsigned ServiceHub::Generation() {
    return g_generation;
}
