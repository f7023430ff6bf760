/*
 * Copies the progress of both stores into one ProgressValues and writes such a set back over them.
 * The plain half is cleared, refilled and flushed before the secure half is touched, so a failed
 * plain write returns with the secure store still as it was.
 */
#include "online/transfer/ProgressStores.h"

#include "platform/core/Log.h"

ProgressValues ProgressStores::Collect(const engine::PlainStore& plain, const engine::SecureStore& secure,
                                       size_t* unnamed) {
    ProgressValues values;
    values.plain = plain.Values();
    values.secure = secure.KnownValues();
    if (unnamed) *unnamed = secure.UnnamedRows();
    return values;
}

bool ProgressStores::Replace(engine::PlainStore& plain, engine::SecureStore& secure, const ProgressValues& values) {
    // Clearing first drops keys that the new values lack; setting alone would leave them mixed in.
    plain.DeleteAll();
    for (const auto& [key, value] : values.plain) {
        if (const int* number = std::get_if<int>(&value))
            plain.SetInt(key, *number);
        else
            plain.SetString(key, std::get<std::string>(value));
    }
    if (!plain.Flush()) {
        engine::Log::Error("Progress: the plain store could not be replaced");
        return false;
    }
    if (!secure.ReplaceAll(values.secure)) {
        engine::Log::Error("Progress: the secure store could not be replaced");
        return false;
    }
    return true;
}
