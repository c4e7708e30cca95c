/*
 * Turns the TT_DATA variable or the running binary's location into candidate folders, then returns
 * the first one, in order, that holds a regular file levels.json.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path BinaryFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // When the /proc link can't be read, argv0 is resolved against the current directory, so a
    // bare command name yields that directory.
    if (ec || self.empty()) self = fs::absolute(argv0 ? argv0 : "", ec);
    return self.parent_path();
}
}  // namespace

fs::path FindGameData(const char* argv0, std::string& looked) {
    std::vector<fs::path> places;
    if (const char* env = std::getenv("TT_DATA"); env && *env) {
        places.push_back(env);  // an override is the only place looked at: a wrong one must say so
    } else {
        const fs::path bin = BinaryFolder(argv0);
        places.push_back(bin / "data");
        places.push_back((bin / TT_INSTALL_DATA_FROM_BIN).lexically_normal());
    }
    looked.clear();
    for (const fs::path& p : places) {
        std::error_code ec;
        if (fs::is_regular_file(p / "levels.json", ec)) return p;
        looked += (looked.empty() ? "" : ", ") + p.string();
    }
    return {};
}
