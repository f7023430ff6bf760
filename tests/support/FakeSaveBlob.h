#pragma once
// The save blob as the tests see it, shared by every fixture that needs one.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/ISaveBlob.h"

/// Keeps every value as text under its key, as the game's blob does, so a number read
/// back is the number written and text that is no number reads as the fallback. Counts
/// writes and saves; each save also appends "Data" to `calls`, when given, so the order
/// across stand-ins can be checked.
class FakeSaveBlob final : public Korvel::ISaveBlob {
public:
    explicit FakeSaveBlob(std::vector<std::string>* calls = nullptr) : calls_(calls) {}

    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++writes;
    }
    void SetInt(const std::string& key, int value) override { SetString(key, std::to_string(value)); }
    void SetFloat(const std::string& key, float value) override { SetString(key, std::to_string(value)); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    /// Truncated towards zero, as the blob reads a decimal where it expects a whole number.
    int GetInt(const std::string& key, int fallback) override {
        const double number = Number(key, fallback);
        if (!(std::abs(number) <= double(std::numeric_limits<int>::max()))) return fallback;
        return static_cast<int>(number);
    }
    float GetFloat(const std::string& key, float fallback) override { return float(Number(key, fallback)); }
    void Save() override {
        ++saves;
        if (calls_) calls_->push_back("Data");
    }
    bool Has(const std::string& key) const { return values.count(key) != 0; }

    std::map<std::string, std::string> values;
    int writes = 0;
    int saves = 0;

private:
    double Number(const std::string& key, double fallback) const {
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) return fallback;
        char* end = nullptr;
        const double number = std::strtod(it->second.c_str(), &end);
        return *end == '\0' && std::isfinite(number) ? number : fallback;
    }

    std::vector<std::string>* calls_;
};
