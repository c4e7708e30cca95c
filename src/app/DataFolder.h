#pragma once
// Where the game's own data/ is: $TT_DATA when set, else data/ beside the binary (a build
// tree or an unpacked game), else the install prefix's data folder next to bin/.
#include <filesystem>
#include <string>

// Empty when none of them holds levels.json; `looked` then lists the places tried.
std::filesystem::path FindGameData(const char* argv0, std::string& looked);
