/*
 * Gives storage tests a private directory, a recorder for log lines and raw file access. TempDir
 * and LogCapture tie their effects to scope: the constructor creates the folder or adds the sink,
 * and the destructor takes it away again.
 */
#pragma once
// A fresh folder per test and a log sink that records what was said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

class TempDir {
  public:
    TempDir() {
        // The counter separates several folders within one test, and the process id separates test
        // programs running at the same time.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tt-storage-") + (info ? info->name() : "x") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // Names of parameterised tests contain '/', which would turn one folder into nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Every entry's file name, to catch stray temp files.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so sorting makes the result comparable with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

class LogCapture {
  public:
    LogCapture() {
        // Set before the sink is added, so that debug lines are not filtered out.
        Debug::SetLevel(LogLevel::Debug);
        id_ = Debug::AddSink(
            [this](LogLevel level, const std::string& line) { lines_.emplace_back(level, line); });
    }
    ~LogCapture() {
        Debug::RemoveSink(id_);
        Debug::SetLevel(LogLevel::Info);
    }
    // The sink holds `this`, so the object has to stay where it is until the sink is removed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> At(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, line] : lines_)
            if (l == level) out.push_back(line);
        return out;
    }
    size_t Count() const { return lines_.size(); }

  private:
    int id_ = 0;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes can be read back at
    // once; an existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
