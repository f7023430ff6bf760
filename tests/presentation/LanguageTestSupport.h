#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/ISaveBlob.h"

// The authored text tables (assets/texts under the source tree).
inline std::filesystem::path TextsFolder() {
    const char* root = std::getenv("FORGE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "assets/texts";
}

// A save blob in memory; only the float accessors matter to the language index.
class MemoryBlob : public Korvel::ISaveBlob {
public:
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
    void SetInt(const std::string& key, int value) override { floats[key] = static_cast<float>(value); }
    void SetFloat(const std::string& key, float value) override { floats[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto it = strings.find(key);
        return it == strings.end() ? defaultValue : it->second;
    }
    int GetInt(const std::string& key, int defaultValue) override {
        return static_cast<int>(GetFloat(key, static_cast<float>(defaultValue)));
    }
    float GetFloat(const std::string& key, float defaultValue) override {
        auto it = floats.find(key);
        return it == floats.end() ? defaultValue : it->second;
    }
    void Save() override {}

    std::map<std::string, std::string> strings;
    std::map<std::string, float> floats;
};
