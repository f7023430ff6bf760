#include "platform/content/ContentReader.h"

#include <fstream>
#include <sstream>

#include "platform/json/JsonParse.h"

namespace engine {

std::string ContentError::ToString() const {
    return file + (path.empty() ? "" : ": " + path) + ": " + reason;
}

std::optional<Json> ContentReader::Load(std::string_view name) {
    const std::string file = std::string(name) + ".json";
    std::ifstream in(root_ / file, std::ios::binary);
    if (!in) {
        Fail(file, "", "cannot be read from " + (root_ / file).string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    JsonParseResult parsed = ParseJson(text.str());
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
