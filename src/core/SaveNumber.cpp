/*
 * Keeps a float in memory and mirrors it to the save blob: Init loads it and SetValue writes
 * through.
 */
#include "core/SaveNumber.h"

#include <cmath>
#include <limits>

#include "core/ISaveBlob.h"
#include "platform/core/Log.h"

namespace Korvel::Tool::Number {

void SaveNumber::Init(std::string stem) {
    // Set first, because Key() builds the save key from it.
    name = std::move(stem);
    if (ISaveBlob* blob = ISaveBlob::Current()) {
        _value = blob->GetFloat(Key(), defaultValue);
    } else {
        engine::Log::Error("SaveNumber " + name + ": no save blob; using the default");
        _value = defaultValue;
    }
}

void SaveNumber::SetValue(float value) {
    // Memory is updated even without a blob, so value() still returns the new number.
    _value = value;
    if (ISaveBlob* blob = ISaveBlob::Current()) blob->SetFloat(Key(), value);
    else engine::Log::Error("SaveNumber " + name + ": no save blob; the value is not saved");
}

// For example, -2.7 gives -2 and 3e9 gives the largest int.
int SaveNumber::GetInt() const {
    const float v = _value;
    // Out of range (and not-a-number) would be undefined in a plain cast.
    if (!(std::fabs(v) < 2147483648.f)) return std::isnan(v) ? 0 : v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace Korvel::Tool::Number
