/*
 * Loads the sound asset in two stages. Render reads and checks the JSON, gathers the distinct clip
 * names and synthesises each clip's recipe; Register hands the resulting samples to an audio
 * backend. Between the stages, the clips of each sound hold indices into the list of names, and
 * Register replaces them with the backend's ids, so the data is ready for a SoundController only
 * after both. Load runs the two in order, and the first failure ends the work with an error naming
 * the file.
 */
#include "presentation/SoundData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/TextFile.h"
#include "presentation/SoundIds.h"

namespace Korvel::Client::Sound {
namespace {

using nlohmann::json;
namespace Ids = Korvel::SpecialData::Sound;

constexpr std::uintmax_t MaxAssetBytes = 256 * 1024;

// Letters, digits and "_" in "/"-separated parts: never absolute, never "..".
bool PlainName(const std::string& name, bool folders) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // Remembers the last character so that "ui//click" fails at its second slash, while
    // "ui/click_1" passes when folders are allowed. A dot is never accepted, which is what rules
    // out "..".
    char previous = 0;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        (folders && c == '/' && previous != '/');
        if (!ok) return false;
        previous = c;
    }
    return true;
}

// The first failure, with the place inside the asset where it happened.
class Reader {
public:
    std::string error;
    // Keeps only the first failure, the one closest to the cause. It returns false so that a check
    // can fail and leave in one statement.
    bool Fail(const std::string& at, const std::string& reason) {
        if (error.empty()) error = at + ": " + reason;
        return false;
    }

    // Also establishes that the value is an object, so callers run it before they look up members.
    bool Members(const json& j, const std::string& at, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) return Fail(at, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* name : allowed) known = known || it.key() == name;
            if (!known) return Fail(at, "unknown member \"" + it.key() + "\"");
        }
        return true;
    }

    bool Text(const json& j, const char* key, const std::string& at, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return Fail(at + "." + key, "expected a text");
        out = it->get<std::string>();
        return true;
    }

    // The member is optional: when it is absent, `out` keeps the default it came with, such as a
    // volume of 1. A wrong type or a value outside the range is an error, never clamped.
    bool Number(const json& j, const char* key, const std::string& at, float min, float max, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return Fail(at + "." + key, "expected a number");
        const double v = it->get<double>();
        // Written as a negated range test so that a NaN would be refused too. Both limits are
        // allowed.
        if (!(v >= min && v <= max)) return Fail(at + "." + key, "out of range");
        out = static_cast<float>(v);
        return true;
    }

    // `clipNames` gathers every clip name once; each sound's clips hold indices into it
    // until the recipes are rendered.
    bool Sound(const json& j, const std::string& at, int id, SoundController::Sound& s, std::vector<std::string>& clipNames,
               std::map<std::string, int>& clipIndex) {
        if (!Members(j, at, {"name", "volume", "pitch", "loop", "clips"}) || !Text(j, "name", at, s.name)) return false;
        // The name is redundant with the position and serves as a check: a sound inserted or moved
        // in the asset would otherwise shift the ids of those after it unnoticed.
        if (s.name != Ids::SoundName(id))
            return Fail(at + ".name", "expected \"" + std::string(Ids::SoundName(id)) + "\" (sound id " + std::to_string(id) + ")");
        if (!Number(j, "volume", at, 0, 1, s.volume) ||
            !Number(j, "pitch", at, engine::AudioBackend::MinPitch, engine::AudioBackend::MaxPitch, s.pitch))
            return false;
        if (auto it = j.find("loop"); it != j.end()) {
            if (!it->is_boolean()) return Fail(at + ".loop", "expected true or false");
            s.loop = it->get<bool>();
        }
        auto clips = j.find("clips");
        if (clips == j.end() || !clips->is_array()) return Fail(at + ".clips", "expected a list of clip names");
        for (size_t k = 0; k < clips->size(); ++k) {
            const json& c = (*clips)[k];
            const std::string cat = at + ".clips[" + std::to_string(k) + "]";
            if (!c.is_string() || !PlainName(c.get<std::string>(), true))
                return Fail(cat, "expected a clip name of letters, digits, \"_\" and \"/\"");
            // try_emplace adds a name only when it is new, with the next free index. Clips "a",
            // "b", "a" give the indices 0, 1, 0 and two names, so a clip shared by several sounds
            // is rendered and registered once.
            auto [slot, fresh] = clipIndex.try_emplace(c.get<std::string>(), static_cast<int>(clipNames.size()));
            if (fresh) clipNames.push_back(c.get<std::string>());
            s.clips.push_back(slot->second);
        }
        return true;
    }

    bool Category(const json& j, const std::string& at, int category, SoundController::SoundCategory& c,
                  std::vector<std::string>& clipNames, std::map<std::string, int>& clipIndex) {
        if (!Members(j, at, {"name", "mixer", "sounds"}) || !Text(j, "name", at, c.name) || !Text(j, "mixer", at, c.mixer))
            return false;
        // As with sounds, the name must match the one the id table gives for this position.
        if (c.name != Ids::CategoryName(category))
            return Fail(at + ".name", "expected \"" + std::string(Ids::CategoryName(category)) + "\"");
        if (!PlainName(c.mixer, false)) return Fail(at + ".mixer", "expected a group name of letters, digits and \"_\"");
        auto sounds = j.find("sounds");
        const size_t count = static_cast<size_t>(Ids::CategorySize(category));
        // The length must match exactly, since a sound's position is part of its id and a missing
        // entry would leave an id without a sound.
        if (sounds == j.end() || !sounds->is_array() || sounds->size() != count)
            return Fail(at + ".sounds", "expected a list of the category's " + std::to_string(count) + " sounds in id order");
        // Sized first, so each sound starts from its default volume, pitch and loop, and Sound
        // overwrites only what the asset gives.
        c.sounds.resize(count);
        for (size_t i = 0; i < count; ++i)
            if (!Sound((*sounds)[i], at + ".sounds[" + std::to_string(i) + "]",
                       category * Ids::IdsPerCategory + static_cast<int>(i), c.sounds[i], clipNames, clipIndex))
                return false;
        return true;
    }
};

}  // namespace

std::optional<SoundData> SoundData::Load(const std::filesystem::path& file, const std::filesystem::path& soundsDir,
                                         const engine::Synth& synth, engine::AudioBackend& backend, std::string& error) {
    // Render takes no backend, so a faulty asset or recipe is found before anything is added to
    // one.
    std::optional<Rendered> rendered = Render(file, soundsDir, synth, error);
    if (!rendered) return std::nullopt;
    return Register(std::move(*rendered), backend, error);
}

std::optional<SoundData::Rendered> SoundData::Render(const std::filesystem::path& file,
                                                     const std::filesystem::path& soundsDir, const engine::Synth& synth,
                                                     std::string& error) {
    const auto text = engine::ReadTextFile(file, MaxAssetBytes, error);
    if (!text) return std::nullopt;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // first check below reports.
    const json j = json::parse(*text, nullptr, false);
    Reader r;
    SoundData data;
    std::vector<std::string> clipNames;
    std::map<std::string, int> clipIndex;
    // The lambda lets a failed check skip the rest with a return. Its result is ignored because
    // each path that returns false has already recorded an error in the reader.
    [&] {
        if (j.is_discarded()) return r.Fail("asset", "not valid JSON");
        if (!r.Members(j, "asset", {"maxPlay", "categories"})) return false;
        if (auto it = j.find("maxPlay"); it != j.end()) {
            // The bounds are tested on the 64-bit value, so the narrower read below cannot
            // overflow. Without this member `maxPlay` keeps its default.
            if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > MaxMaxPlay)
                return r.Fail("maxPlay", "expected a whole number from 1 to " + std::to_string(MaxMaxPlay));
            data.maxPlay = it->get<int>();
        }
        auto categories = j.find("categories");
        if (categories == j.end() || !categories->is_array() || categories->size() != size_t(Ids::CategoryCount))
            return r.Fail("categories", "expected the " + std::to_string(Ids::CategoryCount) + " sound categories in id order");
        // All categories exist before the loop, which fills them in place by category number.
        data.categories.resize(size_t(Ids::CategoryCount));
        for (int c = 0; c < Ids::CategoryCount; ++c)
            if (!r.Category((*categories)[size_t(c)], "categories[" + std::to_string(c) + "]", c, data.categories[size_t(c)],
                            clipNames, clipIndex))
                return false;
        return true;
    }();
    if (!r.error.empty()) {
        error = file.string() + ": " + r.error;
        return std::nullopt;
    }

    std::vector<std::filesystem::path> recipes;
    // Recipes are listed in the order of `clipNames`, and the loop below relies on results coming
    // back in that order to pair each with its name.
    for (const std::string& name : clipNames) recipes.push_back(soundsDir / (name + ".json"));
    auto rendered = synth.RenderFiles(recipes);
    Rendered out;
    for (size_t i = 0; i < rendered.size(); ++i) {
        // One clip that fails to render fails the whole asset, so no sound is left pointing at a
        // missing clip.
        if (!rendered[i].pcm) {
            error = file.string() + ": clip \"" + clipNames[i] + "\": " + rendered[i].error;
            return std::nullopt;
        }
        out.clips.push_back(std::move(*rendered[i].pcm));
    }
    out.data = std::move(data);
    // Moved only now, because the error text above still needs the names.
    out.names = std::move(clipNames);
    out.file = file;
    return out;
}

std::optional<SoundData> SoundData::Register(Rendered rendered, engine::AudioBackend& backend, std::string& error) {
    std::vector<engine::ClipId> ids;
    for (size_t i = 0; i < rendered.clips.size(); ++i) {
        // Added in clip order, so `ids[i]` belongs to the clip that index `i` stands for.
        ids.push_back(backend.AddClip(rendered.clips[i]));
        if (ids.back() == engine::NoClip) {
            error = rendered.file.string() + ": clip \"" + rendered.names[i] + "\": the audio backend did not take it";
            return std::nullopt;
        }
    }
    // Runs after every clip has been accepted. A sound holding the indices 0 and 2 ends up with
    // `ids[0]` and `ids[2]`. This must happen once only, since afterwards the values are no longer
    // indices.
    for (SoundController::SoundCategory& c : rendered.data.categories)
        for (SoundController::Sound& s : c.sounds)
            for (engine::ClipId& clip : s.clips) clip = ids[static_cast<size_t>(clip)];
    // The explicit move is needed because a member of a local object is not moved automatically on
    // return.
    return std::move(rendered.data);
}

}  // namespace Korvel::Client::Sound
