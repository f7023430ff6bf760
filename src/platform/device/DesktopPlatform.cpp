/*
 * Answers the device questions of IDevicePlatform from the config and the machine's id file.
 * Addresses, whether given to OpenUrl or built by StartViewIntent from a store link, pass
 * IsAllowedUrl before the opener program is spawned on them. The device id is computed once, in
 * the constructor, and haptic pulses become log lines.
 */
#include "platform/device/DesktopPlatform.h"

#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Only the first line of the file counts; a missing or empty file hashes a fixed text instead, so
// such machines share one id. The 16-byte hash becomes 32 hex digits plus the closing null.
std::string HashedMachineId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);
    if (id.empty()) id = "unknown-machine";
    unsigned char hash[16];
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0) return "unknown-device";
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(id.data()), id.size(), nullptr, 0);
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

}  // namespace

// Reads `config_`, not the moved-from parameter; this relies on `config_` being declared before
// `deviceId_`.
DesktopPlatform::DesktopPlatform(DesktopPlatformConfig config)
    : config_(std::move(config)), deviceId_(HashedMachineId(config_.machineIdFile)) {}

bool DesktopPlatform::IsPackageInstalled(const std::string& package) const {
    // The running game is installed, as a phone's package manager would say.
    if (package == config_.packageName) return true;
    return std::find(config_.installedPackages.begin(), config_.installedPackages.end(), package) !=
           config_.installedPackages.end();
}

bool DesktopPlatform::IsAllowedUrl(const std::string& url) const {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    // "HTTPS:" matches an allowed "https"; entries of `allowedSchemes` must be lower case to match
    // at all.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(config_.allowedSchemes.begin(), config_.allowedSchemes.end(), scheme) == config_.allowedSchemes.end())
        return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool DesktopPlatform::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Error("OpenUrl refused: " + url);
        return false;
    }
    // Run the opener directly with the address as its one argument: no shell sees it.
    std::vector<char*> argv{config_.opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp returns an error number rather than -1, and searches PATH for a bare program
    // name.
    if (posix_spawnp(&child, config_.opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Error("OpenUrl: cannot start " + config_.opener);
        return false;
    }
    // The opener hands the address on and exits; waiting keeps no zombie behind.
    int status = 0;
    // Blocks the caller until the opener exits.
    waitpid(child, &status, 0);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) Log::Error("OpenUrl: " + config_.opener + " could not open " + url);
    return ok;
}

bool DesktopPlatform::StartViewIntent(const std::string& uri) {
    for (const char* prefix : {"myket://comment?id=", "myket://details?id="}) {
        const std::string_view p(prefix);
        if (uri.rfind(p, 0) != 0) continue;
        const std::string package = uri.substr(p.size());
        // Letters, digits, dots and underscores only, so an id cannot add a path or query to the
        // store address: "com.a.b" opens `storeWebUrl` + "app/com.a.b", while "com.a&x=1" is
        // refused.
        const bool plain = !package.empty() && std::all_of(package.begin(), package.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '.' || c == '_';
        });
        if (plain) return OpenUrl(config_.storeWebUrl + "app/" + package);
        break;
    }
    Log::Error("StartViewIntent: nothing handles " + uri);
    return false;
}

void LoggedHaptics::Pulse(int strength) {
    static const char* names[] = {"light", "medium", "heavy"};
    // Other strengths are ignored, which also keeps the index inside `names`.
    if (strength < 0 || strength > 2) return;
    Log::Info(std::string("Haptic pulse: ") + names[strength]);
}

}  // namespace engine
