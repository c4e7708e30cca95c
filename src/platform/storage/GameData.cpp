/*
 * Keeps the data folder's path in a function-local static, "data" until SetRoot replaces it.
 */
#include "platform/storage/GameData.h"

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "data";
    return root;
}
}  // namespace

void GameData::SetRoot(const std::filesystem::path& root) { RootPath() = root; }
const std::filesystem::path& GameData::Root() { return RootPath(); }
