#pragma once
// The folder of the game's own data files (data/*.json), read-only at run time.
#include <filesystem>
#include <string_view>

class GameData {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    static std::filesystem::path File(std::string_view name) { return Root() / name; }
};
