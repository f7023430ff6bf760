/*
 * Gathers both stores into one set of values, and writes such a set back over them in a single
 * flush.
 */
#include "online/transfer/ProgressStores.h"

#include "platform/core/Log.h"
#include "platform/store/StorePair.h"

ProgressValues ProgressStores::Collect(const engine::PlainStore& plain, const engine::SecureStore& secure,
                                       size_t* unnamed) {
    ProgressValues values;
    values.plain = plain.Values();
    values.secure = secure.KnownValues();
    if (unnamed) *unnamed = secure.UnnamedRows();
    return values;
}

bool ProgressStores::Replace(engine::PlainStore& plain, engine::SecureStore& secure, const ProgressValues& values) {
    // Emptied first, so that keys absent from the new values do not survive among them.
    plain.DeleteAll();
    for (const auto& [key, value] : values.plain) {
        // A value that is not an int must be a string, or std::get throws.
        if (const int* number = std::get_if<int>(&value))
            plain.SetInt(key, *number);
        else
            plain.SetString(key, std::get<std::string>(value));
    }
    secure.StageReplaceAll(values.secure);
    std::string error;
    if (!engine::StorePair::Flush(plain, secure, error)) {
        engine::Log::Error("Progress: the stores could not be replaced: " + error);
        return false;
    }
    return true;
}
