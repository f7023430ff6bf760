#pragma once
#include <string>

namespace Korvel {

/// The save blob's typed accessors, as the game frame reaches them without depending on
/// the module that stores the blob. `Data` implements it and registers itself as the
/// scene's service for this type.
class ISaveBlob {
public:
    virtual ~ISaveBlob() = default;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    /// Writes the whole blob to the device.
    virtual void Save() = 0;
    /// Whether a value changed since the last Save (a save point skips an unchanged blob).
    virtual bool HasChanges() const { return true; }

    /// The current scene's blob, or null when none is registered.
    static ISaveBlob* Current();
};

}  // namespace Korvel
