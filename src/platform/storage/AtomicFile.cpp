/*
 * Replaces files by writing a temp file in the same folder, flushing it and renaming it over the
 * target. The same temp naming serves the hard-linked backups, and the stale-file cleanup reads
 * the writer's process id back out of it, so those pieces must agree on the format. A second group
 * of helpers puts damaged files aside under dated names and prunes the oldest. Failures are
 * reported through the log or the return value.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace {
// Call this before anything else that may change errno, or the text describes the wrong failure.
std::string ErrnoText() {
    return std::strerror(errno);
}

// One write may accept only part of the data, so the accepted bytes are cut off the front and the
// rest is tried again: 10 bytes with 4 accepted leaves 6. An interrupted call is repeated. Empty
// data succeeds without writing.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself is only durable once the folder entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened by now, so failing to open the folder is not reported as a
    // failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// For save.json in process 812 the first call gives ".save.json.tmp-812-0". The process id
// separates processes and the atomic counter separates calls within one. Staying in the target's
// folder keeps the rename on one filesystem, as rename requires.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // The error code is not checked here; if the folder is missing, the open below fails and
    // reports it.
    std::filesystem::create_directories(folder, ec);

    std::filesystem::path temp = TempPathFor(folder / path.filename());
    // O_EXCL makes an existing file of that name an error instead of overwriting it.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write " + path.string() + ": " + ErrnoText());
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, contents))
        failure = "write failed: " + ErrnoText();
    else if (::fsync(fd) != 0)
        failure = "flush failed: " + ErrnoText();
    // Close runs even after a failed write so the descriptor is released, but the first failure is
    // the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    // The rename waits for a successful flush and close; renaming earlier could put the real name
    // on contents that never reached the disk.
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = "rename failed: " + ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        Debug::LogError("Cannot write " + path.string() + ": " + failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

// `out` is assigned only after the whole read succeeded, so a failure leaves the caller's text as
// it was. Folders and other non-regular files are refused.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    out = std::move(data);
    return true;
}

namespace {
// A name that sorts in time order: the second, then a sequence number within it.
std::filesystem::path DatedAsideName(const std::filesystem::path& path, std::string_view suffix) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.filename().string() + std::string(suffix) + "-" + stamp + "-";
    // Past the highest number of this second still there, so pruning never reorders copies.
    int next = 1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // With numbers 001 and 003 present for this second, next becomes 4; taking the first gap,
        // 002, would sort a new copy before an older one.
        if (name.rfind(base, 0) == 0) next = std::max(next, std::atoi(name.c_str() + base.size()) + 1);
    }
    char sequence[16];
    // Zero padding makes text order match number order, so 002 sorts before 010.
    std::snprintf(sequence, sizeof sequence, "%03d", next);
    return path.parent_path() / (base + sequence);
}

void PruneAsideCopies(const std::filesystem::path& path, std::string_view suffix) {
    const std::string prefix = path.filename().string() + std::string(suffix) + "-";
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
    if (copies.size() <= static_cast<size_t>(kAsideCopies)) return;
    std::sort(copies.begin(), copies.end());
    // After sorting, the oldest copies come first. With 7 copies and 5 to keep, i + 5 < 7 holds
    // for 0 and 1, so the two oldest go.
    for (size_t i = 0; i + kAsideCopies < copies.size(); ++i) std::filesystem::remove_all(copies[i], ec);
}
}  // namespace

namespace {
void SetAside(const std::filesystem::path& path, std::string_view suffix, bool keepOriginal) {
    const std::filesystem::path aside = DatedAsideName(path, suffix);
    std::error_code ec;
    if (keepOriginal)
        std::filesystem::copy_file(path, aside, ec);
    else
        std::filesystem::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("Cannot " + std::string(keepOriginal ? "copy " : "move ") + path.string() + " aside to " +
                        aside.string() + ": " + ec.message());
        // Returning before the pruning means a failed copy or move does not cost an older copy.
        return;
    }
    PruneAsideCopies(path, suffix);
}
}  // namespace

void MoveAside(const std::filesystem::path& path, std::string_view suffix) { SetAside(path, suffix, false); }

void CopyAside(const std::filesystem::path& path, std::string_view suffix) { SetAside(path, suffix, true); }

void KeepPreviousAs(const std::filesystem::path& path, const std::filesystem::path& backup) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    // Link under a temp name, then rename: a kill in between leaves the old backup whole.
    const std::filesystem::path temp = TempPathFor(backup);
    // Both names refer to the same bytes after the link. When `path` is later replaced by a
    // rename, `backup` still refers to the old contents; writing into `path` in place would change
    // both.
    if (::link(path.c_str(), temp.c_str()) != 0 || ::rename(temp.c_str(), backup.c_str()) != 0) {
        Debug::LogWarning("Cannot keep " + path.string() + " as " + backup.string() + ": " + ErrnoText());
        ::unlink(temp.c_str());
    }
}

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const auto mark = name.rfind(".tmp-");
        if (name.empty() || name[0] != '.' || mark == std::string::npos) continue;
        const auto dash = name.find('-', mark + 5);
        if (dash == std::string::npos) continue;
        // In ".save.json.tmp-812-0" the text between ".tmp-" and the next dash is 812, the
        // writer's process id.
        const pid_t pid = static_cast<pid_t>(std::atol(name.substr(mark + 5, dash - mark - 5).c_str()));
        // Zero and negative ids address process groups in kill, and files with our own id may
        // belong to a write still running in this process.
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. A permission error
        // also means it exists, so only ESRCH lets the removal go on.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    if (removed > 0)
        Debug::Log("Removed " + std::to_string(removed) + " unfinished temp file(s) from " + folder.string());
    return removed;
}
