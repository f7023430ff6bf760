/*
 * Reads a saved int through a range check, and on a value outside it stages a copy and a
 * correction in the store, so the next read passes when the default lies in range.
 */
#include "platform/store/SavedRange.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/SecureStore.h"

namespace engine {

int ReadSavedInRange(SecureStore& store, std::string_view key, int least, int most, int defaultValue,
                     std::string_view owner) {
    if (!store.HasKey(key)) return defaultValue;
    const int saved = store.GetInt(key, defaultValue);
    if (saved >= least && saved <= most) return saved;
    const std::string kept = std::string(key) + "Damaged";
    if (!store.HasKey(kept)) store.SetInt(kept, saved);
    // Both writes are only staged in memory here; they reach the file together at the store's next
    // flush.
    store.SetInt(key, defaultValue);
    Log::Error(std::string(owner) + ": the saved " + std::string(key) + " is " + std::to_string(saved) +
               ", outside " + std::to_string(least) + " to " + std::to_string(most) + "; kept under " + kept +
               " and corrected to " + std::to_string(defaultValue));
    return defaultValue;
}

}  // namespace engine
