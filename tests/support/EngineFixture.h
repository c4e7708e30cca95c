#pragma once
// A fresh engine per test, stepped headless at a fixed frame time, with the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    // How many captured lines contain the text.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    int sink_;
    std::vector<std::string> lines_;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of `dt` seconds (default 1/60).
    void Step(float dt = 1.0f / 60.0f);
    void Steps(int frames, float dt = 1.0f / 60.0f);
    // Frames of 1/60 s until `seconds` of unscaled time have passed.
    void Simulate(float seconds, float dt = 1.0f / 60.0f);
    // An empty scene of its own, registered alone, loaded as the first.
    void LoadEmptyScene();

    std::unique_ptr<Engine> engine;
    LogCapture log;
};
