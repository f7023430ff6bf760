/*
 * Checks where the data folder is placed and how opening it creates folders or fails. The default
 * path comes from environment variables, which belong to the whole process, so each test changes
 * them through a scoped guard that puts the old values back.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>

#include "StoreTestSupport.h"
#include "support/LogCapture.h"

using engine::DataFolder;

namespace {

// Sets an environment variable for the scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. A null value unsets the variable, while an empty string sets it to empty; the
        // tests need both.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Not copied, so the name must outlive the guard; the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/x/data");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(DataFolder::DefaultPath(), "/x/data/forge");
    }
    {
        // An empty XDG_DATA_HOME counts as unset and falls through to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(DataFolder::DefaultPath(), "/home/p/.local/share/forge");
    }
    // With neither variable set there is no default path, so Open without a path must fail and log
    // an error.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_TRUE(DataFolder::DefaultPath().empty());
    LogCapture log;
    EXPECT_FALSE(DataFolder::Open());
    EXPECT_FALSE(log.errors.empty());
}

TEST(DataFolder, CreatesTheFolderOnDemand) {
    TempFolder temp;
    {
        ScopedEnv xdg("XDG_DATA_HOME", temp.Path().c_str());
        const auto folder = DataFolder::Open();
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->Path(), temp.Path() / "forge");
        EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "forge"));
    }
    const auto nested = DataFolder::Open(temp.Path() / "a" / "b");
    ASSERT_TRUE(nested);
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    EXPECT_EQ(nested->File("prefs.sqlite"), temp.Path() / "a" / "b" / "prefs.sqlite");
}

TEST(DataFolder, AFileInTheWayIsAClearError) {
    TempFolder temp;
    WriteBytes(temp / "file", "x");
    LogCapture log;
    EXPECT_FALSE(DataFolder::Open(temp / "file"));
    // A regular file can't have children, so a path below it fails too. Each attempt logs its own
    // error, hence two.
    EXPECT_FALSE(DataFolder::Open(temp / "file" / "below"));
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
