/*
 * Thins out repeated failure reports with two counters: one runs until a success, the other
 * restarts with each repeat line.
 */
#include "platform/store/FlushFailureLog.h"

#include "platform/core/Log.h"

namespace engine {

void FlushFailureLog::Failed(double now, std::string_view reason) {
    ++failures_;
    if (failures_ == 1) {
        Log::Error("Store: " + store_ + " cannot be written (" + std::string(reason) +
                   "); its changes stay in memory and every flush retries");
        lastLine_ = now;
        return;
    }
    ++unlogged_;
    // With a flush failing every 5 seconds from time 0, the next line comes at 60 and reports 12
    // more; the first failure was already logged.
    if (now - lastLine_ < RepeatSeconds) return;
    Log::Error("Store: " + store_ + " still cannot be written (" + std::string(reason) + "): " +
               std::to_string(unlogged_) + " more failed flushes since the last report");
    unlogged_ = 0;
    lastLine_ = now;
}

void FlushFailureLog::Succeeded() {
    if (failures_ > 0)
        Log::Info("Store: " + store_ + " written again after " + std::to_string(failures_) + " failed flushes");
    failures_ = 0;
    unlogged_ = 0;
}

}  // namespace engine
