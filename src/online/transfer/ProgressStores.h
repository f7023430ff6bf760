#pragma once
#include <cstddef>

#include "online/transfer/ProgressCode.h"

/// The whole progress as the two stores hold it, read out and written back.
class ProgressStores {
public:
    /// Every plain value and every secure value the secure store can name (those read or
    /// written since it opened: at a running game's save point, all the game owns).
    /// `unnamed`, when given, gets the count of secure rows that cannot be named.
    static ProgressValues Collect(const engine::PlainStore& plain, const engine::SecureStore& secure,
                                  size_t* unnamed = nullptr);
    /// Replaces both stores whole, in one transaction. False, with the reason logged, when
    /// the write fails; the stores' memory then holds the new values, their files the old
    /// ones, and the caller tries again at its next start.
    static bool Replace(engine::PlainStore& plain, engine::SecureStore& secure, const ProgressValues& values);
};
