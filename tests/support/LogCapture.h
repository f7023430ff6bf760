/*
 * Lets a test check what was logged: a listener on engine::Log files lines by level, and the query
 * methods look there for whole-line matches.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// Records every log line while alive; output to stderr is silenced meanwhile.
class LogCapture {
public:
    // The old setting is read before output goes off, so the destructor can restore it.
    LogCapture() : wasEnabled_(engine::Log::OutputEnabled()) {
        engine::Log::SetOutputEnabled(false);
        // The listener holds `this`, so the destructor must remove it before the lists go.
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            lines.push_back(std::string(line));
            // An error is kept in `lines` as well.
            if (level == engine::LogLevel::Error) errors.push_back(std::string(line));
            if (level == engine::LogLevel::Warning) warnings.push_back(std::string(line));
        });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id_);
        engine::Log::SetOutputEnabled(wasEnabled_);
    }
    bool Has(const std::string& line) const { return std::count(lines.begin(), lines.end(), line) > 0; }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    bool HasError(const std::string& line) const { return std::count(errors.begin(), errors.end(), line) > 0; }
    std::vector<std::string> lines, errors, warnings;

private:
    int id_;
    bool wasEnabled_;
};
