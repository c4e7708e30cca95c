#pragma once
// A designer's on/off integer from the remote configuration; 0 while nothing is known.
#include <string>

long long RemoteSwitch(const std::string& key);
