/*
 * Reads and writes the chosen graphics level as the plain number of its enum value, so renumbering
 * the enum would change what stored choices mean.
 */
#include "progress/GraphicsQuality.h"

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

QualityLevel StoredGraphicsQuality() {
    if (!PlayerPrefs::HasKey(PrefKeys::GraphicsQuality)) return QualityLevel::High;
    const int stored = PlayerPrefs::GetInt(PrefKeys::GraphicsQuality, static_cast<int>(QualityLevel::High));
    // The range is checked before the cast, so a stored 7 gives High and never becomes a
    // QualityLevel.
    if (stored < static_cast<int>(QualityLevel::Low) || stored > static_cast<int>(QualityLevel::High)) {
        Debug::LogWarning("GraphicsQuality " + std::to_string(stored) + " is not a graphics level; using high");
        return QualityLevel::High;
    }
    return static_cast<QualityLevel>(stored);
}

void ChooseGraphicsQuality(QualityLevel level) {
    // Only the log line depends on a change; the level is applied and stored either way.
    if (level != QualitySettings::level())
        Debug::Log(std::string("Graphics quality set to ") + QualitySettings::Name(level));
    QualitySettings::SetLevel(level);
    PlayerPrefs::SetInt(PrefKeys::GraphicsQuality, static_cast<int>(level));
}
