/*
 * Sets up ServiceHub for a test and gives it the means to drive and observe it. SetUp empties the
 * folder and makes it the data root before resetting the hub, then starts collecting log lines. A
 * test applies JSON settings, steps time frame by frame, and looks at the collected lines or at
 * files in the folder.
 */
#pragma once
// Each test gets fresh services, a private persistent-data folder and the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/ServiceHub.h"
#include "platform/storage/PersistentData.h"

class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // separates tests within one program.
        dir = std::filesystem::temp_directory_path() /
              ("tt-services-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        PersistentData::SetRoot(dir);
        PersistentData::Root();  // creates it
        ServiceHub::Reset();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the object
        // is destroyed.
        sink = Debug::AddSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        Debug::RemoveSink(sink);
        ServiceHub::Reset();
        std::filesystem::remove_all(dir);
    }

    // Applies a services.json document (on top of the built-in behaviour).
    void Configure(const std::string& json) {
        ServiceHub::Configure(ParseServicesConfig(nlohmann::json::parse(json), "test.json"));
    }
    // Frames of 1/60 s until `seconds` have passed.
    static void Advance(double seconds, double dt = 1.0 / 60.0) {
        // The 1e-9 absorbs rounding in the summed t, which could otherwise add a frame.
        // Advance(1.0, 0.25) updates at t = 0, 0.25, 0.5 and 0.75, four times; a part frame at the
        // end is run in full.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) ServiceHub::Update(static_cast<float>(dt));
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Expects one JSON value per line. A file that is not there gives an empty list, while a blank
    // or broken line makes parse throw.
    std::vector<nlohmann::json> ReadLines(const std::string& name) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::filesystem::path dir;
    std::vector<std::string> log;
    int sink = 0;
};
