#pragma once
// The folder where the game keeps everything it writes: preferences, logs,
// service records. Chosen once at start (--data-dir), else the XDG default.
#include <filesystem>
#include <string_view>

class PersistentData {
  public:
    // Overrides the folder; it is created on the next Root() call.
    static void SetRoot(const std::filesystem::path& root);
    // The folder, resolving the default on first use and creating it if missing.
    static const std::filesystem::path& Root();
    static std::filesystem::path File(std::string_view name);
    // $XDG_DATA_HOME/torquetown, else ~/.local/share/torquetown.
    static std::filesystem::path DefaultRoot();
};
