/*
 * Maps each quality level to the figures the renderer scales its work by, and converts between
 * levels and their lower-case names.
 */
#include "platform/render/QualitySettings.h"

QualityProfile QualitySettings::Profile(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low: return {false, 0.5f, 120, 1, 0.35f};
        case QualityLevel::Medium: return {true, 0.8f, 260, 0.6f, 0.7f};
        case QualityLevel::High: break;
    }
    // High is simply the struct's defaults, so editing those changes High; a value outside the
    // enum ends here too.
    return {};
}

bool QualitySettings::Parse(const std::string& name, QualityLevel& out) {
    for (QualityLevel l : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        if (name == Name(l)) {
            out = l;
            return true;
        }
    return false;
}

const char* QualitySettings::Name(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low: return "low";
        case QualityLevel::Medium: return "medium";
        case QualityLevel::High: return "high";
    }
    return "high";
}
