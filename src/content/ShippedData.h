#pragma once
// The game's own data files (data/*.json) checked before the first scene: a file that is
// missing or does not parse is a damaged installation, not something to play around.
#include <string>

// False, with the file, line and problem, when a shipped file cannot be used.
bool CheckShippedData(std::string& error);
