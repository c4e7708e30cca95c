/*
 * Gives each test its own engine, built in SetUp and destroyed in TearDown, and a log sink whose
 * recorded lines can be counted afterwards.
 */
#include "support/EngineFixture.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/QualitySettings.h"

LogCapture::LogCapture() {
    sink_ = Debug::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

// The sink's callback holds this object's address, so it must be removed before lines_ is
// destroyed.
LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void EngineFixture::SetUp() {
    QualitySettings::SetLevel(QualityLevel::High);  // a test that picks a level leaves it behind
    engine = std::make_unique<Engine>();
}

void EngineFixture::TearDown() {
    engine.reset();
    QualitySettings::SetLevel(QualityLevel::High);
}

void EngineFixture::LoadEmptyScene() {
    SceneManager::ClearRegistry();
    SceneManager::Register("Here", 0, [] {});
    engine->LoadFirstScene("Here");
}

void EngineFixture::Step(float dt) { engine->RunFrame(dt); }

void EngineFixture::Steps(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void EngineFixture::Simulate(float seconds, float dt) {
    // Taking off 1e-4 keeps rounding error from adding a frame: 0.5 s at 1/60 s gives 30 frames,
    // while 0.51 s gives 31.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    Steps(frames, dt);
}
