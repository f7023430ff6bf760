#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/json/JsonFields.h"

namespace engine {

/// ISO 8601 extended form with the UTC offset, as the game saves date-times:
/// "2024-03-01T12:00:00.1234567+03:30". Up to seven fractional digits with trailing zeros
/// dropped (none when the time falls on a whole second); a zero offset is "+00:00".
std::string FormatIsoDateTime(const LocalDateTime& time);

/// Reads the form above: fraction optional (1 to 7 digits), offset "+HH:MM", "-HH:MM" or
/// "Z". Nullopt for anything else: a missing offset, a field out of range (month 13,
/// 30 February, hour 24, offset past 14:00), extra text.
std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text);

/// JSON form of a date-time: its ISO text as a JSON string.
void to_json(Json& json, const LocalDateTime& time);
bool ReadValue(const Json& value, LocalDateTime& out);

}  // namespace engine
