#pragma once
#include <filesystem>

#include "platform/device/IDevicePlatform.h"

namespace engine {

struct DesktopPlatformConfig {
    std::string packageName;
    std::vector<std::string> installedPackages;
    /// Schemes OpenUrl accepts ("https", "tg", ...); anything else is refused.
    std::vector<std::string> allowedSchemes{"https"};
    bool networkReachable = true;
    std::filesystem::path machineIdFile = "/etc/machine-id";
    /// The program that opens addresses; run directly (never through a shell).
    std::string opener = "xdg-open";
    /// The store's web pages, where a desktop opens what a phone hands to the store app
    /// ("myket://comment?id=P" and "myket://details?id=P" open this followed by "app/P").
    std::string storeWebUrl = "https://myket.ir/";
};

class DesktopPlatform final : public IDevicePlatform {
public:
    explicit DesktopPlatform(DesktopPlatformConfig config);

    std::string PackageName() const override { return config_.packageName; }
    std::string DeviceId() const override { return deviceId_; }
    bool IsPackageInstalled(const std::string& package) const override;
    bool OpenUrl(const std::string& url) override;
    bool IsNetworkReachable() const override { return config_.networkReachable; }
    bool StartViewIntent(const std::string& uri) override;
    /// A desktop cannot start a phone's app.
    bool LaunchPackage(const std::string&) override { return false; }

    /// Whether `url` has an allowed scheme and nothing that a handler could misread
    /// (control characters, spaces, a leading dash).
    bool IsAllowedUrl(const std::string& url) const;

private:
    DesktopPlatformConfig config_;
    std::string deviceId_;
};

/// A desktop has no vibration motor: each pulse is a log line.
class LoggedHaptics final : public IHaptics {
public:
    void Pulse(int strength) override;
};

}  // namespace engine
