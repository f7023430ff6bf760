#include "platform/content/ContentReader.h"

#include "platform/core/TextFile.h"
#include "platform/json/JsonParse.h"

namespace engine {

std::string ContentError::ToString() const {
    return file + (path.empty() ? "" : ": " + path) + ": " + reason;
}

std::optional<Json> ContentReader::Load(std::string_view name) {
    const std::string file = std::string(name) + ".json";
    const JsonLimits limits;
    std::string error;
    const auto text = ReadTextFile(root_ / file, limits.maxBytes, error);
    if (!text) {
        Fail(file, "", error);
        return std::nullopt;
    }
    JsonParseResult parsed = ParseJson(*text, limits);
    if (!parsed) {
        Fail(file, "", parsed.error);
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

void ContentReader::Fail(std::string_view file, std::string_view path, std::string_view reason) {
    errors_.push_back({std::string(file), std::string(path), std::string(reason)});
}

std::string ContentReader::Report() const {
    std::string out;
    for (const ContentError& e : errors_) out += e.ToString() + "\n";
    return out;
}

}  // namespace engine
