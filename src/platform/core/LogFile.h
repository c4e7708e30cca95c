#pragma once
// The log as the app writes it: to the console and a file. The previous run's file is
// kept as NAME.1 (a crashed run's log survives the next launch), a line repeated at once
// is written once and then counted ("... repeated N times"), and the file is rotated
// (NAME -> NAME.1 -> NAME.2) when it reaches its cap, so a long session stays bounded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

class LogFile {
  public:
    static constexpr std::uintmax_t kDefaultCap = 4u << 20;

    LogFile(std::filesystem::path path, std::FILE* console, std::uintmax_t capBytes = kDefaultCap);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return file_.is_open(); }
    void Write(LogLevel level, const std::string& message);

  private:
    void Emit(const std::string& line);
    void FlushRepeats();
    void Rotate();
    void Open(std::ios::openmode mode);

    std::filesystem::path path_;
    std::FILE* console_;
    std::uintmax_t cap_;
    std::uintmax_t size_ = 0;
    std::ofstream file_;
    LogLevel lastLevel_ = LogLevel::Info;
    std::string last_;
    long repeats_ = 0;
};
