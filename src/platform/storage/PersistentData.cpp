/*
 * Resolves the folder for written data and remembers it under a mutex. An explicit SetRoot wins;
 * otherwise the first Root call works out the default from the environment. Root also attempts to
 * create the folder, once per chosen root, and File builds on Root, so asking for a file path can
 * touch the disk.
 */
#include "platform/storage/PersistentData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace {
constexpr const char* kGameFolder = "torquetown";

std::mutex g_mutex;
std::optional<std::filesystem::path> g_root;
bool g_created = false;

std::filesystem::path HomeFolder() {
    // An unset or empty HOME falls through to the user database; an empty result tells DefaultRoot
    // to use the temp folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}
}  // namespace

std::filesystem::path PersistentData::DefaultRoot() {
    // XDG says relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kGameFolder;
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) tmp = ".";
        Debug::LogWarning("No home folder known; keeping data in " + (tmp / kGameFolder).string());
        return tmp / kGameFolder;
    }
    return home / ".local" / "share" / kGameFolder;
}

void PersistentData::SetRoot(const std::filesystem::path& root) {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(root, ec);
    // Storing the absolute form keeps the folder fixed if the working directory changes later. The
    // given path is kept if that conversion fails.
    g_root = ec ? root : absolute;
    // Clearing the flag makes the next Root call create the new folder.
    g_created = false;
}

const std::filesystem::path& PersistentData::Root() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_root) g_root = DefaultRoot();
    if (!g_created) {
        std::error_code ec;
        std::filesystem::create_directories(*g_root, ec);
        if (ec) Debug::LogError("Cannot create the data folder " + g_root->string() + ": " + ec.message());
        // Either way we stop retrying every call; writes into it will report their own failures.
        g_created = true;
    }
    return *g_root;
}

std::filesystem::path PersistentData::File(std::string_view name) {
    return Root() / name;
}
