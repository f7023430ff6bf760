#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonFields.h"

namespace engine {

/// One problem found in the authored content: the file, the place inside it (a JSON
/// pointer such as "/items/3/cap") and the reason.
struct ContentError {
    std::string file;
    std::string path;
    std::string reason;
    std::string ToString() const;
};

/// Reads the authored content (`<root>/<name>.json`) and collects every problem, so the
/// program can refuse to start with all of them listed at once instead of the first.
class ContentReader {
public:
    explicit ContentReader(std::filesystem::path root) : root_(std::move(root)) {}

    /// The parsed file, or nullopt after recording why it could not be read.
    std::optional<Json> Load(std::string_view name);
    void Fail(std::string_view file, std::string_view path, std::string_view reason);

    /// Reads a member that must be there and of the right type; records an error otherwise.
    template <typename T>
    bool Require(const Json& object, std::string_view file, const std::string& path, std::string_view name, T& field) {
        if (ReadField(object, name, field)) return true;
        Fail(file, path + "/" + std::string(name), FindMember(object, name) ? "has the wrong type" : "is missing");
        return false;
    }

    bool ok() const { return errors_.empty(); }
    const std::vector<ContentError>& errors() const { return errors_; }
    /// Every error, one per line.
    std::string Report() const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::vector<ContentError> errors_;
};

}  // namespace engine
