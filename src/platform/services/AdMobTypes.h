#pragma once
// The values the AdMob-style SDK hands to and receives from the game.
#include <cstdint>
#include <string>
#include <vector>

// A plain ad request; the simulator needs nothing from it.
struct AdMobAdRequest {
    std::vector<std::string> keywords;
};

struct AdMobError {
    int code = 0;
    std::string message;
    std::string domain = "admob.simulated";
    std::string responseInfo;  // what the mediation chain tried, for extra logging

    std::string ToString() const;  // "Code: 3, Message: No fill., Domain: ..."
};

enum class AdMobPrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
const char* AdMobPrecisionName(
    AdMobPrecision precision);  // "Unknown", "Estimated", "PublisherProvided", "Precise"

struct AdMobAdValue {
    int64_t valueMicros = 0;  // revenue x 1,000,000
    std::string currencyCode = "USD";
    AdMobPrecision precision = AdMobPrecision::Unknown;
};

struct AdMobReward {
    std::string type;
    double amount = 0.0;
};

// The network's screen positions, numbered as the game's designer data numbers them.
enum class AdMobAdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdMobAdSize {
    static constexpr int kFullWidth = -1;

    enum class Kind { Standard, AnchoredAdaptive };
    int width = 320;
    int height = 50;  // -1 for adaptive sizes: worked out from the width and the screen
    Kind kind = Kind::Standard;

    static AdMobAdSize Banner() { return {320, 50, Kind::Standard}; }
    static AdMobAdSize MediumRectangle() { return {300, 250, Kind::Standard}; }
    static AdMobAdSize IABBanner() { return {468, 60, Kind::Standard}; }
    static AdMobAdSize Leaderboard() { return {728, 90, Kind::Standard}; }
    // Anchored adaptive for the current orientation; kFullWidth for the whole screen width.
    static AdMobAdSize CurrentOrientationAnchoredAdaptive(int width) {
        return {width, -1, Kind::AnchoredAdaptive};
    }
};
