#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace {
std::string ErrnoText() {
    return std::strerror(errno);
}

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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
    std::filesystem::create_directories(folder, ec);

    std::filesystem::path temp = TempPathFor(folder / path.filename());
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
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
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

void MoveAside(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path aside = path;
    aside += std::string(suffix);
    std::error_code ec;
    if (std::filesystem::exists(aside, ec))
        Debug::LogWarning("Replacing the older " + aside.string() + " with the newer damaged file");
    std::filesystem::rename(path, aside, ec);
    if (ec)
        Debug::LogError("Cannot move " + path.string() + " aside to " + aside.string() + ": " + ec.message());
}
