#pragma once
#include <string>

#include "platform/store/Obscured.h"

namespace Korvel::Tool::Number {

/// A float kept in the save blob under its name followed by "_Value".
struct SaveNumber {
    std::string name;                        // the save key's stem
    engine::ObscuredFloat defaultValue = 0;  // authored

    /// Reads the saved value, or `defaultValue` when the blob has none.
    void Init(std::string name);
    float value() const { return _value; }
    /// Stores the value and writes it to the save blob.
    void SetValue(float value);
    /// The value truncated toward zero.
    int GetInt() const;

private:
    std::string Key() const { return name + "_Value"; }
    engine::ObscuredFloat _value = 0;
};

}  // namespace Korvel::Tool::Number
