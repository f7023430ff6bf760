#pragma once
#include <string_view>

#include "platform/store/DataFolder.h"

namespace engine {
class PlainStore;
class SecureStore;
}  // namespace engine

/// An import is staged, then applied by the next start: a running game holds its progress
/// in every manager's memory and would save it over the stores at its quit, so the code is
/// kept in a file that the next opening of the stores applies before anything reads them.
/// A crash at any moment leaves each value old or new: the file is written whole or not at
/// all, both stores are replaced in one transaction, and the file goes only after it, so a
/// start after a crash in between applies it again.
class ProgressImport {
public:
    static constexpr const char* PendingFile = "progress-import.pending";
    /// Where a staged code that cannot be read any more is moved aside.
    static constexpr const char* DamagedFile = "progress-import.damaged";
    /// Set (1) in the plain store with the imported values, so that the game that opens on
    /// them can tell the player; the game deletes it once told.
    static constexpr const char* ImportedKey = "ProgressImported";

    /// Keeps a checked code for the next start; false (logged) when it cannot be written.
    static bool Stage(const engine::DataFolder& folder, std::string_view code);
    /// Applies a staged code to the freshly opened stores. True when the progress was
    /// replaced; false when none was staged, or it could not be (logged).
    static bool ApplyPending(const engine::DataFolder& folder, engine::PlainStore& plain,
                             engine::SecureStore& secure);
};
