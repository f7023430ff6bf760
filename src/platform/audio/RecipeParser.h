#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/SynthRecipe.h"

namespace engine {

/// Reads a sound recipe from JSON text. Unknown members, wrong types and out-of-range values
/// are refused: on failure returns none and sets `error` to the member's path and the reason.
///
/// Music sequences are strings of steps `ITEM(+ITEM)*:BEATS`, where an item is a note
/// ("C4", "F#3", "Bb5"), a key of the track's kit ("k"), or "r" for a rest; "|" marks bars
/// for the reader and is skipped.
std::optional<SoundRecipe> ParseSoundRecipe(std::string_view text, std::string& error);

/// Frequency in Hz of a note name such as "A4" (440) or "C#5"; none when it is not a note.
std::optional<float> NoteFrequency(std::string_view note);

}  // namespace engine
