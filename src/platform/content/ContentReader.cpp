/*
 * Turns JSON files into nodes that check themselves and note what is wrong. Open loads a file, its
 * root node hands out child nodes through Member, At and Each, and the typed readers test a value
 * before passing it on. Failures from nodes and from loading alike end in ContentReader::Fail,
 * which appends to the one error list that Report prints. Nodes keep only pointers and views, so
 * the reader and the opened file must stay alive and in place while checks run.
 */
#include "platform/content/ContentReader.h"

#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/json/JsonParse.h"
#include "platform/render/HexColor.h"

namespace engine {

namespace {

// One null lives as long as the program, so json() can return a reference even for an absent node.
const Json& NullJson() {
    static const Json null;
    return null;
}

std::string BoundText(double bound) { return bound == 0 ? "zero" : NumberText(bound); }

// The first bound `value` breaks, in words; `below(low)` and `above(high)` compare.
template <typename Below, typename AboveHigh>
std::optional<std::string> BoundsProblem(const Bounds& bounds, Below below, AboveHigh above) {
    // With two bounds, breaking either one reports the whole range. Between(0, 10) refuses 12 with
    // "must be from zero to" and the upper bound, not with the upper bound alone.
    if (bounds.low && bounds.high && (below(*bounds.low, bounds.lowOpen) || above(*bounds.high)))
        return bounds.lowOpen ? "must be above " + BoundText(*bounds.low) + " and at most " + BoundText(*bounds.high)
                              : "must be from " + BoundText(*bounds.low) + " to " + BoundText(*bounds.high);
    // A value can fail here only when there is no upper bound, since the range case above has
    // taken the rest. AtLeast(0) refuses -3 with "is below zero".
    if (bounds.low && below(*bounds.low, bounds.lowOpen)) {
        if (bounds.lowOpen) return "must be above " + BoundText(*bounds.low);
        if (*bounds.low == 0) return std::string("is below zero");
        return "must be at least " + BoundText(*bounds.low);
    }
    if (bounds.high && above(*bounds.high)) return "must be at most " + BoundText(*bounds.high);
    return std::nullopt;
}

}  // namespace

// Without a path the middle part drops out, leaving "file: reason".
std::string ContentError::ToString() const {
    return file + (path.empty() ? "" : ": " + path) + ": " + reason;
}

// The map's transparent comparison (std::less<>) lets the view be looked up without building a
// string.
std::optional<size_t> ContentNames::Find(std::string_view name) const {
    const auto found = index_.find(name);
    if (found == index_.end()) return std::nullopt;
    return found->second;
}

bool ReadValue(const Json& value, BigDouble& out) {
    if (value.is_number()) {
        out = BigDouble(value.get<double>());
        return true;
    }
    // Both parts are read into locals first, so an object with only one usable field leaves `out`
    // untouched.
    double mantissa = 0;
    int64_t exponent = 0;
    if (!value.is_object() || !ReadField(value, "Mantissa", mantissa) || !ReadField(value, "Exponent", exponent))
        return false;
    out = BigDouble(mantissa, exponent);
    return true;
}

const Json& ContentNode::json() const { return json_ ? *json_ : NullJson(); }

// A missing member still gets its full path, so a failure recorded on it says where it was
// expected: "hp" under "kinds[0]" becomes "kinds[0].hp", while under the root it is just "hp".
ContentNode ContentNode::Member(std::string_view name) const {
    return ContentNode(reader_, file_, FindMember(json(), name),
                       path_.empty() ? std::string(name) : path_ + "." + std::string(name));
}

ContentNode ContentNode::At(size_t index) const {
    // A non-array or an index past the end gives an absent node instead of an invalid element
    // access.
    const Json* entry = json_ && json_->is_array() && index < json_->size() ? &(*json_)[index] : nullptr;
    return ContentNode(reader_, file_, entry, path_ + "[" + std::to_string(index) + "]");
}

// The constant false lets a check record its problem and leave in one `return Fail(...)`. The
// method can be const because the record goes to the reader, not the node.
bool ContentNode::Fail(std::string_view reason) const {
    reader_->Fail(file_, path_, reason);
    return false;
}

bool ContentNode::FailAt(std::string_view name, std::string_view reason) const { return Member(name).Fail(reason); }

// The index of the name `value` holds; problems are recorded at member `name` (this node
// itself when empty).
std::optional<size_t> ContentNode::Resolve(const Json& value, const ContentNames& names, std::string_view name) const {
    const auto fail = [&](std::string_view reason) { return name.empty() ? Fail(reason) : FailAt(name, reason); };
    if (!value.is_string()) {
        fail("has the wrong type");
        return std::nullopt;
    }
    // get_ref borrows the stored string without a copy and needs the value to be a string, which
    // the test above ensures.
    const std::string& text = value.get_ref<const std::string&>();
    const std::optional<size_t> found = names.Find(text);
    if (!found) fail("names \"" + text + "\", which is not in " + names.file());
    return found;
}

std::optional<size_t> ContentNode::ReadReference(const ContentNames& names) const {
    if (!exists()) {
        Fail("is missing");
        return std::nullopt;
    }
    return Resolve(*json_, names, {});
}

bool ContentNode::Text(std::string_view name, std::string& out, Need need) const {
    const Json* value = FindMember(json(), name);
    // For an optional member the `||` stops at true and `out` keeps its value; for a required one
    // FailAt records the problem and supplies the false.
    if (!value) return need == Need::Optional || FailAt(name, "is missing");
    if (!value->is_string()) return FailAt(name, "has the wrong type");
    if (value->get_ref<const std::string&>().empty()) return FailAt(name, "is empty");
    out = value->get_ref<const std::string&>();
    return true;
}

bool ContentNode::Colour(std::string_view name, Color& out, Need need) const {
    const Json* value = FindMember(json(), name);
    if (!value) return need == Need::Optional || FailAt(name, "is missing");
    std::optional<Color> colour;
    // A value that isn't a string leaves `colour` empty, so a wrong type and malformed text end in
    // the same message.
    if (value->is_string()) colour = ParseHexColorValue(value->get_ref<const std::string&>());
    if (!colour) return FailAt(name, "is not a #RRGGBB or #RRGGBBAA colour");
    out = *colour;
    return true;
}

std::optional<size_t> ContentNode::Reference(std::string_view name, const ContentNames& names, Need need) const {
    const Json* value = FindMember(json(), name);
    if (!value) {
        if (need == Need::Required) FailAt(name, "is missing");
        return std::nullopt;
    }
    return Resolve(*value, names, name);
}

// The first entry to use a name keeps it: a repeat is recorded and doesn't replace the stored
// index. `out` has already been overwritten by then, so callers must go by the result.
bool ContentNode::Define(std::string_view name, ContentNames& names, size_t index, std::string& out) const {
    if (!Text(name, out)) return false;
    if (names.Add(out, index)) return true;
    return FailAt(name, "\"" + out + "\" is used twice");
}

bool ContentNode::Each(std::string_view name, const std::function<void(const ContentNode&, size_t)>& each,
                       Need need, bool allowEmpty) const {
    const ContentNode list = Member(name);
    if (!list.exists()) return need == Need::Optional || list.Fail("is missing");
    if (!list.json_->is_array()) return list.Fail("is not an array");
    if (list.json_->empty() && !allowEmpty) return list.Fail("is empty");
    bool sound = true;
    // A bad entry is recorded and skipped, and the loop goes on. The index is the position in the
    // array, so for [{}, 5, {}] `each` gets 0 and 2; a callback that appends its results can't
    // assume they line up with it.
    for (size_t i = 0; i < list.json_->size(); ++i) {
        const ContentNode entry = list.At(i);
        if (!entry.json_->is_object()) sound = entry.Fail("is not an object");
        else each(entry, i);
    }
    return sound;
}

std::optional<int> ContentNode::EnumValue(const Json& value, int count,
                                          const std::function<std::string_view(int)>& name) {
    // Text is compared exactly, letter case included, and is never read as a number. The first
    // matching index wins.
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (int i = 0; i < count; ++i)
            if (name(i) == text) return i;
        return std::nullopt;
    }
    int number = 0;
    // With a count of 5, the numbers 0 to 4 pass.
    if (!ReadValue(value, number) || number < 0 || number >= count) return std::nullopt;
    return number;
}

std::optional<std::string> ContentNode::CheckNumber(double value, const Bounds& bounds) {
    // This must come before the bounds: NaN compares false with everything, so it would slip past
    // both `value < low` and `value > high`.
    if (!std::isfinite(value)) return std::string("is not finite");
    return BoundsProblem(
        bounds, [&](double low, bool open) { return open ? !(value > low) : value < low; },
        [&](double high) { return value > high; });
}

// The bounds are widened to BigDouble instead of narrowing the value to double, so amounts beyond
// a double's range still compare properly.
std::optional<std::string> ContentNode::CheckNumber(const BigDouble& value, const Bounds& bounds) {
    if (!value.IsFinite()) return std::string("is not a finite amount");
    return BoundsProblem(
        bounds, [&](double low, bool open) { return open ? !(value > BigDouble(low)) : value < BigDouble(low); },
        [&](double high) { return value > BigDouble(high); });
}

std::optional<Json> ContentReader::Load(std::string_view name) {
    const std::string file = FileName(name);
    const JsonLimits limits;
    std::string error;
    const auto text = ReadTextFile(root_ / file, limits.maxBytes, error);
    if (!text) {
        // The empty path marks a problem of the file as a whole, as no place inside it is known.
        Fail(file, "", error);
        return std::nullopt;
    }
    JsonParseResult parsed = ParseJson(*text, limits);
    if (!parsed) {
        Fail(file, "", parsed.error);
        return std::nullopt;
    }
    // Moves the parsed tree out of the local result, sparing a copy of the whole document.
    return std::move(*parsed.value);
}

std::optional<ContentFile> ContentReader::Open(std::string_view name) {
    std::optional<Json> json = Load(name);
    if (!json) return std::nullopt;
    // Constructs the file directly inside the optional. Nodes made from root() point at the name
    // and JSON held there, so moving the ContentFile afterwards would leave them pointing at the
    // old object.
    return std::optional<ContentFile>(std::in_place, *this, FileName(name), std::move(*json));
}

// The views are copied into strings, so the errors remain readable after the file and its nodes
// are gone.
void ContentReader::Fail(std::string_view file, std::string_view path, std::string_view reason) {
    errors_.push_back({std::string(file), std::string(path), std::string(reason)});
}

std::string ContentReader::Report() const {
    std::string out;
    for (const ContentError& e : errors_) out += e.ToString() + "\n";
    return out;
}

}  // namespace engine
