#pragma once
#include <string>

namespace engine {

class PlainStore;
class SecureStore;

/// The two preference stores written as one: the secure store's file is attached to the
/// plain store's connection, and a flush writes the pending changes of both in one
/// transaction. Both files keep a rollback journal, so SQLite commits the pair through a
/// super-journal: after a crash at any moment, both files hold a flush or neither does. A
/// value bought in one store and its price in the other always reach the disk together.
class StorePair {
public:
    /// Attaches the stores; false, logged, when that fails (each then flushes on its own).
    static bool Join(PlainStore& plain, SecureStore& secure);
    /// Writes both stores' pending changes in one transaction (nothing when neither has
    /// any). On failure both stay pending (a later flush retries), nothing is written, and
    /// false is returned with `error` set.
    static bool Flush(PlainStore& plain, SecureStore& secure, std::string& error);
};

}  // namespace engine
