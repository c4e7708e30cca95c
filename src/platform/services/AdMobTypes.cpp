/*
 * Formats AdMob errors and precision values as text for people to read, without changing them.
 */
#include "platform/services/AdMobTypes.h"

std::string AdMobError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

const char* AdMobPrecisionName(AdMobPrecision precision) {
    switch (precision) {
        case AdMobPrecision::Unknown:
            return "Unknown";
        case AdMobPrecision::Estimated:
            return "Estimated";
        case AdMobPrecision::PublisherProvided:
            return "PublisherProvided";
        case AdMobPrecision::Precise:
            return "Precise";
    }
    // Covers a number outside the enum that was cast to it.
    return "Unknown";
}
