#pragma once
#include <string>
#include <vector>

namespace engine {

/// What the game asks of the phone it runs on: its own package name, a device id, the
/// other installed apps, opening addresses and whether the network is there. The
/// desktop answers from settings and the machine (DesktopPlatform).
class IDevicePlatform {
public:
    virtual ~IDevicePlatform() = default;
    virtual std::string PackageName() const = 0;
    /// Stable per machine, not the raw machine id (a hash of it).
    virtual std::string DeviceId() const = 0;
    virtual bool IsPackageInstalled(const std::string& package) const = 0;
    /// Opens an address in the system's handler; false (logged) when its scheme is not
    /// allowed or nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool IsNetworkReachable() const = 0;
    /// Starts the phone's "view" intent for `uri` (a store's own scheme such as
    /// "myket://comment?id=..."); false (logged) when nothing handles it.
    virtual bool StartViewIntent(const std::string& uri) = 0;
    /// Starts an installed app by its package name; false when it has no launch intent.
    virtual bool LaunchPackage(const std::string& package) = 0;
};

/// Haptic pulses; strength 0 light, 1 medium, 2 heavy.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Pulse(int strength) = 0;
};

}  // namespace engine
