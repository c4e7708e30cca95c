/*
 * Queues JSON records as text in memory and appends them to a file on Flush. Whatever a failed
 * flush could not write stays queued for the next one.
 */
#include "platform/services/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    // Bad UTF-8 from a caller must not throw out of an analytics call.
    pending_ += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Compact output escapes newlines inside strings, so this one separates the records.
    pending_ += '\n';
}

std::filesystem::path JsonLinesFile::Path() const {
    return PersistentData::File(fileName_);
}

bool JsonLinesFile::Flush() {
    if (pending_.empty()) return true;
    const std::filesystem::path path = Path();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Only the first of a run of failures is logged; a successful flush rearms the message.
        if (!reportedFailure_) Debug::LogError("Cannot open " + path.string() + ": " + std::strerror(errno));
        reportedFailure_ = true;
        return false;
    }
    size_t written = 0;
    // write may accept fewer bytes than asked. If 60 of 100 go out before an error, the remaining
    // 40 stay queued.
    while (written < pending_.size()) {
        const ssize_t n = ::write(fd, pending_.data() + written, pending_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!reportedFailure_)
                Debug::LogError("Cannot write " + path.string() + ": " + std::strerror(errno));
            reportedFailure_ = true;
            ::close(fd);
            // Keep what did not make it; it goes out with the next flush.
            pending_.erase(0, written);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    pending_.clear();
    reportedFailure_ = false;
    return true;
}
