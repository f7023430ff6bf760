/*
 * Joins the files of two stores and flushes their pending changes as one write. Join is tried
 * first; Flush asks the files whether it took hold and picks its way of writing from that.
 */
#include "platform/store/StorePair.h"

#include "platform/core/Log.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"

namespace engine {

bool StorePair::Join(PlainStore& plain, SecureStore& secure) {
    if (plain.File().Join(secure.File())) return true;
    Log::Error("Store: the two stores cannot be written together (" + plain.File().LastError() +
               "); each is written on its own");
    return false;
}

bool StorePair::Flush(PlainStore& plain, SecureStore& secure, std::string& error) {
    const bool plainPending = plain.HasPendingChanges(), securePending = secure.HasPendingChanges();
    if (!plainPending && !securePending) return true;
    // Both batches are taken before anything is written.
    const KeyValueFile::Batch plainBatch = plain.PendingBatch();
    const KeyValueFile::Batch secureBatch = secure.PendingBatch();
    bool written;
    // When joined, a store with nothing pending is left out, and only two pending batches need
    // CommitTogether.
    if (!plain.File().JoinedWith(secure.File()))  // the join failed (logged): each on its own
        written = plain.File().Commit(plainBatch.clearFirst, plainBatch.changes) &&
                  secure.File().Commit(secureBatch.clearFirst, secureBatch.changes);
    else if (!securePending)
        written = plain.File().Commit(plainBatch.clearFirst, plainBatch.changes);
    else if (!plainPending)
        written = secure.File().Commit(secureBatch.clearFirst, secureBatch.changes);
    else
        written = KeyValueFile::CommitTogether(plain.File(), plainBatch, &secure.File(), secureBatch);
    if (!written) {
        error = plainPending ? plain.File().LastError() : secure.File().LastError();
        return false;
    }
    // Reached only after a successful write, so a failed one leaves both stores' changes pending
    // for the next flush.
    plain.BatchWritten();
    secure.BatchWritten();
    return true;
}

}  // namespace engine
