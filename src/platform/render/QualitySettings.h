#pragma once
// How much picture the renderer makes: three levels a player picks in the settings. High is the
// full picture; the lower ones drop the shadow map, draw the 3D view at a lower resolution
// (scaled up under the full-resolution UI), stop drawing far objects and thin the particles.
#include <string>

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

struct QualityProfile {
    bool shadows = true;
    float renderScale = 1;         // of the window's pixels the 3D view is drawn at
    float drawDistance = 0;        // metres from a perspective camera; 0: as far as it sees
    float shadowDistanceScale = 1; // of RenderSettings::shadowDistance
    float particleScale = 1;       // of every system's emission
};

class QualitySettings {
public:
    static QualityLevel level() { return level_; }
    static void SetLevel(QualityLevel level) { level_ = level; }
    static QualityProfile Profile(QualityLevel level);
    static QualityProfile current() { return Profile(level_); }

    // "low", "medium", "high"; false for anything else.
    static bool Parse(const std::string& name, QualityLevel& out);
    static const char* Name(QualityLevel level);

private:
    static inline QualityLevel level_ = QualityLevel::High;
};
