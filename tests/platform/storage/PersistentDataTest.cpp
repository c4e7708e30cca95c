/*
 * Checks where the data folder lies by default and when it is created. The default depends on
 * environment variables, which the whole process shares, so the test changes them through a guard
 * that puts the old values back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "StorageTestSupport.h"
#include "platform/storage/PersistentData.h"

namespace {
// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was not set, which differs from being set to "".
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(PersistentData, DefaultRootFollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(PersistentData::DefaultRoot(), std::filesystem::path("/data/xdg/torquetown"));
    }
    // An empty or relative XDG_DATA_HOME counts as not set, so HOME decides.
    for (const char* ignored : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(PersistentData::DefaultRoot(),
                  std::filesystem::path("/home/player/.local/share/torquetown"))
            << "XDG_DATA_HOME=" << ignored;
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PersistentData::DefaultRoot(), std::filesystem::path("/home/player/.local/share/torquetown"));
}

TEST(PersistentData, RootIsCreatedOnFirstUse) {
    TempDir dir;
    auto root = dir.Path() / "nested" / "data";
    PersistentData::SetRoot(root);
    // SetRoot only records the path; the call to Root() below creates the folder and its missing
    // parents.
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_EQ(PersistentData::Root(), root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
    EXPECT_EQ(PersistentData::File("prefs.json"), root / "prefs.json");
}
