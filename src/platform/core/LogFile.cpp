/*
 * Writes log lines to the console and a size-capped file, folding immediate repeats into a count.
 * Write holds duplicates back until a different line or the destructor flushes them. Emit does the
 * output, rotating first when the line would pass the cap.
 */
#include "platform/core/LogFile.h"

#include <system_error>
#include <utility>

namespace {
std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
    std::filesystem::path p = path;
    p += "." + std::to_string(n);
    return p;
}
}  // namespace

LogFile::LogFile(std::filesystem::path path, std::FILE* console, std::uintmax_t capBytes)
    : path_(std::move(path)), console_(console), cap_(capBytes) {
    Rotate();
}

LogFile::~LogFile() { FlushRepeats(); }

void LogFile::Open(std::ios::openmode mode) {
    file_.close();
    file_.clear();
    file_.open(path_, std::ios::out | mode);
    size_ = 0;
    if (!file_ && console_)
        std::fprintf(console_, "[warning] cannot write the log file %s\n", path_.string().c_str());
}

void LogFile::Rotate() {
    std::error_code ec;
    // Move .1 out of the way first, or the next rename would replace it; a missing file only sets
    // ec.
    std::filesystem::rename(Numbered(path_, 1), Numbered(path_, 2), ec);
    std::filesystem::rename(path_, Numbered(path_, 1), ec);
    Open(std::ios::trunc);
}

void LogFile::Write(LogLevel level, const std::string& message) {
    if (level == lastLevel_ && message == last_) {
        ++repeats_;
        return;
    }
    // Must run before lastLevel_ changes, since the summary line prints the old level.
    FlushRepeats();
    lastLevel_ = level;
    last_ = message;
    Emit("[" + std::string(LogLevelName(level)) + "] " + message + "\n");
}

void LogFile::FlushRepeats() {
    if (repeats_ == 0) return;
    const long n = std::exchange(repeats_, 0);
    Emit("[" + std::string(LogLevelName(lastLevel_)) + "] ... repeated " + std::to_string(n) +
         (n == 1 ? " time\n" : " times\n"));
}

void LogFile::Emit(const std::string& line) {
    if (console_) std::fputs(line.c_str(), console_);
    if (!file_) return;
    // With a cap of 100, 90 bytes plus a 20-byte line rotates; an oversized line still goes into
    // an empty file.
    if (size_ > 0 && size_ + line.size() > cap_) Rotate();
    file_ << line << std::flush;
    size_ += line.size();
}
