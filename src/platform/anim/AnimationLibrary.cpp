/*
 * Reads JSON animation content and adds it to the library in one step that either succeeds whole
 * or changes nothing. Loading a file or a folder parses the JSON first, and each way in ends in
 * Add. Add builds the clips of all documents, then the controllers, which find their clips by
 * name, and fills the member maps only after the last check has passed.
 */
#include "platform/anim/AnimationLibrary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/anim/JsonMembers.h"
#include "platform/core/TextFile.h"

namespace engine {
namespace {
using nlohmann::json;

// Animation files are small hand-written content; anything bigger is a mistake.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// The content of `file` as JSON, or an error naming the file.
bool ReadJson(const std::filesystem::path& file, json& out, std::string& error) {
    const auto text = ReadTextFile(file, kMaxFileBytes, error);
    if (!text) return false;
    try {
        out = json::parse(*text);
        return true;
    } catch (const json::parse_error& e) {
        return Fail(error, file.string() + ": not valid JSON: " + e.what());
    }
}

// The named members of one section ("clips" or "controllers") of a file, or an error.
const json* Section(const json& content, const char* key, const std::string& source, std::string& error) {
    // Static, because the caller gets a pointer to it. An absent section then loops over zero
    // entries, while nullptr is kept for a section of the wrong kind.
    static const json empty = json::object();
    auto it = content.find(key);
    if (it == content.end()) return &empty;
    if (!it->is_object()) {
        Fail(error, source + ": " + key + ": must be an object of named entries");
        return nullptr;
    }
    return &*it;
}
}  // namespace

bool AnimationLibrary::Load(const json& content, const std::string& source, std::string& error) {
    return Add({{source, &content}}, error);
}

bool AnimationLibrary::LoadFile(const std::filesystem::path& file, std::string& error) {
    json content;
    if (!ReadJson(file, content, error)) return false;
    return Load(content, file.string(), error);
}

bool AnimationLibrary::LoadDirectory(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // With an error_code, a folder that cannot be opened gives an end iterator instead of an
    // exception. The loop then does nothing, and only ec tells this apart from an empty folder.
    if (ec) return Fail(error, folder.string() + ": cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting makes the fault that is reported first the same on
    // each run.
    std::sort(files.begin(), files.end());
    // Sized once, before any address is taken: documents points into this vector, and growing it
    // would move the elements.
    std::vector<json> contents(files.size());
    std::vector<Document> documents;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!ReadJson(files[i], contents[i], error)) return false;
        documents.emplace_back(files[i].string(), &contents[i]);
    }
    return Add(documents, error);
}

bool AnimationLibrary::Add(const std::vector<Document>& documents, std::string& error) {
    decltype(clips_) clips;
    decltype(controllers_) controllers;
    for (const auto& [source, content] : documents) {
        if (!content->is_object()) return Fail(error, source + ": must be an object with clips and controllers");
        for (const auto& [key, value] : content->items())
            if (key != "clips" && key != "controllers") return Fail(error, source + ": unknown member '" + key + "'");
        const json* section = Section(*content, "clips", source, error);
        if (!section) return false;
        for (const auto& [name, value] : section->items()) {
            const std::string at = source + ": clips." + name;
            if (!value.is_object()) return Fail(error, at + ": must be an object");
            // The local map catches a repeat within this load, the member map one from an earlier
            // load.
            if (clips.count(name) || clips_.count(name)) return Fail(error, at + ": a second clip of that name");
            std::string why;
            auto clip = AnimationClip::FromJson(name, value, why);
            if (!clip) return Fail(error, at + "." + why);
            clips.emplace(name, std::move(clip));
        }
    }
    // Clips of this load come first, then those already in the library. Since the clip loop has
    // finished for all documents, a controller in the first file can use a clip from the last.
    const AnimatorController::ClipLookup lookup = [&](std::string_view name) -> std::shared_ptr<const AnimationClip> {
        if (auto it = clips.find(name); it != clips.end()) return it->second;
        return Clip(name);
    };
    for (const auto& [source, content] : documents) {
        const json* section = Section(*content, "controllers", source, error);
        if (!section) return false;
        for (const auto& [name, value] : section->items()) {
            const std::string at = source + ": controllers." + name;
            if (!value.is_object()) return Fail(error, at + ": must be an object");
            if (controllers.count(name) || controllers_.count(name))
                return Fail(error, at + ": a second controller of that name");
            std::string why;
            auto controller = AnimatorController::FromJson(name, value, lookup, why);
            if (!controller) return Fail(error, at + "." + why);
            controllers.emplace(name, std::move(controller));
        }
    }
    // merge moves the map entries over and would leave behind a name that is already present; the
    // duplicate checks above have ruled that out.
    clips_.merge(clips);
    controllers_.merge(controllers);
    return true;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) const {
    // The maps use std::less<>, so a string_view is looked up without building a string.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::ControllerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, controller] : controllers_) names.push_back(name);
    return names;
}

}  // namespace engine
