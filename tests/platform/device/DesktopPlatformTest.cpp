/*
 * Checks which addresses the desktop platform agrees to open, how it hands one to the opener
 * program, and what it answers about the device and installed packages. Config fixes the package
 * names and schemes, and each test supplies the machine id file. The tests that need real files
 * put the process id in their names, so that runs side by side don't collide, and delete them at
 * the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DesktopPlatform.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

engine::DesktopPlatformConfig Config(const fs::path& machineId) {
    engine::DesktopPlatformConfig c;
    c.packageName = "com.example.forge";
    c.installedPackages = {"com.example.other"};
    c.allowedSchemes = {"https", "tg"};
    c.machineIdFile = machineId;
    return c;
}

TEST(DesktopPlatformTest, OnlyAllowedSchemesWithoutHiddenCharactersOpen) {
    engine::DesktopPlatform platform(Config("/nonexistent"));
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, so HTTPS passes on the entry "https". A space
    // or line break refuses even an allowed scheme, and an empty scheme or one starting with a
    // dash is refused as well.
    const Case cases[] = {
        {"https://eitaa.com/forge", true}, {"HTTPS://t.me/forge", true},    {"tg://resolve?domain=forge", true},
        {"file:///etc/passwd", false},     {"javascript:alert(1)", false},  {"https://a b", false},
        {"https://a\nb", false},           {"no-scheme", false},            {":nothing", false},
        {"-https://x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform.IsAllowedUrl(c.url), c.allowed) << c.url;

    // Has to exist before the call, so that the error line lands in it.
    LogCapture log;
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.HasError("OpenUrl refused: file:///etc/passwd"));
}

TEST(DesktopPlatformTest, OpenerRunsWithTheAddressAsItsOnlyArgument) {
    const fs::path dir = fs::temp_directory_path() / ("opener_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "opener.sh", out = dir / "args.txt";
    // Writes a bar after each argument: one argument gives "a b|", two would give "a|b|". The ';'
    // in the address would also cut it short if a shell read it as a command separator.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > " << out.string() << "\n";
    fs::permissions(script, fs::perms::owner_all);
    auto config = Config("/nonexistent");
    config.opener = script.string();
    engine::DesktopPlatform platform(config);
    // The output is read straight after this, so the test relies on the script having written it
    // by the time OpenUrl returns.
    EXPECT_TRUE(platform.OpenUrl("https://x.test/a?b=1;echo"));
    std::ifstream in(out);
    std::string args((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(args, "https://x.test/a?b=1;echo|");
    fs::remove_all(dir);
}

TEST(DesktopPlatformTest, DeviceIdIsAStableHashNotTheMachineId) {
    const fs::path file = fs::temp_directory_path() / ("machine_" + std::to_string(::getpid()));
    std::ofstream(file) << "0123456789abcdef0123456789abcdef\n";
    // Two separate instances share one file, so equal ids show that nothing belonging to an
    // instance goes into the id.
    engine::DesktopPlatform a(Config(file)), b(Config(file));
    EXPECT_EQ(a.DeviceId(), b.DeviceId());
    EXPECT_EQ(a.DeviceId().size(), 32u);
    // The file holds these 16 digits twice, so searching for one half also catches an id that
    // copies only part of it.
    EXPECT_EQ(a.DeviceId().find("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(a.IsPackageInstalled("com.example.other"));
    EXPECT_TRUE(a.IsPackageInstalled("com.example.forge"));  // the running game itself
    EXPECT_FALSE(a.IsPackageInstalled("com.example.absent"));
    fs::remove(file);
}

}  // namespace
