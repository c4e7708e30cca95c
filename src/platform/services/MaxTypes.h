#pragma once
// The values the MAX-style SDK passes to its callbacks.
#include <string>

// The SDK's nine screen positions (banner position and view position alike).
enum class MaxAdPosition {
    TopLeft = 0,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

struct MaxAdViewConfiguration {
    MaxAdPosition position = MaxAdPosition::BottomCenter;
};

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;          // dollars for this impression
    std::string revenuePrecision;  // "exact", "publisher_defined", "estimated", "undefined"
};

struct MaxErrorInfo {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};
