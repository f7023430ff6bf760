#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/json/JsonFields.h"
#include "platform/numeric/BigDouble.h"

namespace engine {

/// One problem found in the authored content: the file, the place inside it (a path such
/// as "stages[3].levels[2].waves[0].count"; empty for the whole file) and the reason.
struct ContentError {
    std::string file;
    std::string path;
    std::string reason;
    std::string ToString() const;
};

/// Whether a member must be present. An optional member that is absent keeps the field's
/// default; one that is present must be right like a required one.
enum class Need { Required, Optional };

/// The allowed values of a number: from `low` (or above it, when `lowOpen`) up to `high`.
struct Bounds {
    std::optional<double> low;
    bool lowOpen = false;
    std::optional<double> high;
};
inline Bounds AtLeast(double low) { return {low, false, std::nullopt}; }
inline Bounds Above(double low) { return {low, true, std::nullopt}; }
inline Bounds Between(double low, double high) { return {low, false, high}; }

/// An enumeration written by its enumerator name ("Stage_03") or its number; `name(E(i))`
/// names value i for 0 <= i < count.
template <typename E>
struct EnumNames {
    int count;
    std::string_view (*name)(E);
};

/// The names one content file defines (asset names, ids), so that other files can refer
/// to them: a name maps to its entry's index in what the defining file produced.
class ContentNames {
public:
    /// `file` is the defining file, as the problems name it ("ItemParts.json").
    explicit ContentNames(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    /// False when the name is already defined.
    bool Add(std::string name, size_t index) { return index_.emplace(std::move(name), index).second; }
    std::optional<size_t> Find(std::string_view name) const;
    size_t size() const { return index_.size(); }

private:
    std::string file_;
    std::map<std::string, size_t, std::less<>> index_;
};

/// An amount: a plain number, or {"Mantissa": m, "Exponent": e}.
bool ReadValue(const Json& value, BigDouble& out);

class ContentReader;

/// One place in a content file: a JSON value (or the absence of one), its file and its
/// path. Every check records its problem at its place in the reader and returns false;
/// checks go on after a problem, so one pass lists every problem of the content.
///
/// A node points into the JSON and the file name it was made from; both must outlive it.
///
/// Example, a file {"kinds": [{"kind": "Archer", "hp": 20, "body": "#FFEEDD", "gun": "Bow"}]}:
///
///     engine::ContentReader reader(dataFolder);
///     std::optional<engine::ContentFile> file = reader.Open("stages/T01_S01");
///     if (!file) return;                    // unreadable: already recorded
///     engine::ContentNode root = file->root();
///     root.Each("kinds", [&](const engine::ContentNode& entry, size_t) {
///         Kind kind;
///         entry.Enum("kind", KindNames, kind.kind);              // name or number
///         entry.Number("hp", kind.hp, engine::Above(0));
///         entry.Colour("body", kind.body, engine::Need::Optional);
///         if (auto gun = entry.Reference("gun", catalogue.partNames())) kind.gun = &parts[*gun];
///         kinds.push_back(kind);
///     });
///     if (!reader.ok()) { /* refuse: reader.Report() lists file, place and reason of each */ }
///
/// A problem reads "stages/T01_S01.json: kinds[0].hp: must be above zero".
class ContentNode {
public:
    /// The root of a file's JSON; `file` names it in the problems.
    ContentNode(ContentReader& reader, std::string_view file, const Json& json)
        : reader_(&reader), file_(file), json_(&json) {}

    bool exists() const { return json_ != nullptr; }
    /// The value; a null JSON when absent.
    const Json& json() const;
    std::string_view file() const { return file_; }
    const std::string& path() const { return path_; }
    ContentReader& reader() const { return *reader_; }

    /// The member (letter case ignored), absent when missing; records nothing.
    ContentNode Member(std::string_view name) const;
    bool Has(std::string_view name) const { return FindMember(json(), name) != nullptr; }
    /// The entry of an array (absent outside it).
    ContentNode At(size_t index) const;

    /// Records `reason` at this place; returns false.
    bool Fail(std::string_view reason) const;

    /// This value, typed (any type with an `engine::ReadValue` overload, found also by
    /// argument-dependent lookup): "is missing" or "has the wrong type" otherwise.
    template <typename T>
    bool Read(T& out) const {
        if (!exists()) return Fail("is missing");
        return ReadValue(*json_, out) || Fail("has the wrong type");
    }
    /// This value, a name defined in `names`: its index, or nullopt after recording why.
    std::optional<size_t> ReadReference(const ContentNames& names) const;

    /// A member, typed. An absent optional member keeps `out` and passes.
    template <typename T>
    bool Get(std::string_view name, T& out, Need need = Need::Required) const {
        const Json* value = FindMember(json(), name);
        if (!value) return need == Need::Optional || FailAt(name, "is missing");
        return ReadValue(*value, out) || FailAt(name, "has the wrong type");
    }
    /// A text member that, when present, must not be empty.
    bool Text(std::string_view name, std::string& out, Need need = Need::Required) const;
    /// A number member (any arithmetic type or BigDouble) that must be finite and within
    /// `bounds`; `out` is set only when it is.
    template <typename T>
    bool Number(std::string_view name, T& out, const Bounds& bounds = {}, Need need = Need::Required) const {
        const Json* value = FindMember(json(), name);
        if (!value) return need == Need::Optional || FailAt(name, "is missing");
        T read{};
        if (!ReadValue(*value, read))
            return FailAt(name, std::is_same_v<T, BigDouble> ? "is not a finite amount" : "has the wrong type");
        if (const std::optional<std::string> problem = CheckNumber(read, bounds)) return FailAt(name, *problem);
        out = read;
        return true;
    }
    /// A "#RRGGBB" or "#RRGGBBAA" colour member.
    bool Colour(std::string_view name, Color& out, Need need = Need::Required) const;
    /// An enumeration member, by name or number.
    template <typename E>
    bool Enum(std::string_view name, const EnumNames<E>& names, E& out, Need need = Need::Required) const {
        const Json* value = FindMember(json(), name);
        if (!value) return need == Need::Optional || FailAt(name, "is missing");
        const std::optional<int> read = EnumValue(*value, names.count, [&](int i) { return names.name(E(i)); });
        if (!read) return FailAt(name, "is not a known " + std::string(name));
        out = static_cast<E>(*read);
        return true;
    }
    /// A member naming an entry of another file (or of an earlier section): its index, or
    /// nullopt (after recording why, unless it is an absent optional member).
    std::optional<size_t> Reference(std::string_view name, const ContentNames& names,
                                    Need need = Need::Required) const;
    /// The entry's own name: a required text member, not empty, added to `names` with
    /// `index` ("is used twice" when another entry has it).
    bool Define(std::string_view name, ContentNames& names, size_t index, std::string& out) const;

    /// A section: the member as an array whose entries are objects; `each(entry, index)`
    /// runs for every object entry. Problems: "is missing" (when required), "is not an
    /// array", "is empty" (unless `allowEmpty`), "is not an object" (per entry).
    /// True when the section itself is sound (entry problems are each's to report).
    bool Each(std::string_view name, const std::function<void(const ContentNode&, size_t)>& each,
              Need need = Need::Required, bool allowEmpty = false) const;

private:
    ContentNode(ContentReader* reader, std::string_view file, const Json* json, std::string path)
        : reader_(reader), file_(file), json_(json), path_(std::move(path)) {}
    /// Records `reason` at member `name`; the member's path is built only then.
    bool FailAt(std::string_view name, std::string_view reason) const;
    std::optional<size_t> Resolve(const Json& value, const ContentNames& names, std::string_view name) const;
    static std::optional<int> EnumValue(const Json& value, int count, const std::function<std::string_view(int)>& name);
    static std::optional<std::string> CheckNumber(double value, const Bounds& bounds);
    static std::optional<std::string> CheckNumber(const BigDouble& value, const Bounds& bounds);

    ContentReader* reader_;
    std::string_view file_;
    const Json* json_;
    std::string path_;
};

/// One content file read and parsed; keep it in place while its nodes are used.
class ContentFile {
public:
    ContentFile(ContentReader& reader, std::string name, Json json)
        : reader_(&reader), name_(std::move(name)), json_(std::move(json)) {}
    ContentFile(const ContentFile&) = delete;
    ContentFile& operator=(const ContentFile&) = delete;
    ContentFile(ContentFile&&) = default;

    /// "stages/T01_S01.json".
    const std::string& name() const { return name_; }
    const Json& json() const { return json_; }
    ContentNode root() const { return ContentNode(*reader_, name_, json_); }

private:
    ContentReader* reader_;
    std::string name_;
    Json json_;
};

/// Reads the authored content (`<root>/<name>.json`) and collects every problem, so the
/// program can refuse to start with all of them listed at once instead of the first.
class ContentReader {
public:
    explicit ContentReader(std::filesystem::path root) : root_(std::move(root)) {}

    /// The parsed file `<name>.json`, or nullopt after recording why it could not be read.
    std::optional<Json> Load(std::string_view name);
    /// The same, as a file whose root node the checks start from.
    std::optional<ContentFile> Open(std::string_view name);
    /// The file name the problems use for `name`: "<name>.json".
    static std::string FileName(std::string_view name) { return std::string(name) + ".json"; }
    void Fail(std::string_view file, std::string_view path, std::string_view reason);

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
